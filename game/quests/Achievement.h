#pragma once

#include "game/core/SerialTraits.h"

#include <cstdint>

// An achievement the player works toward. Here only its saved progress record.
class Achievement
{
public:
    struct SaveLoadAchievmentStruct
    {
        bool isDone = false;
        std::int32_t achiveCounter = 0; // progress
        std::int32_t achiveTarget = 0;  // goal; 0 shows no progress bar

        static const SerialRecordBinding<SaveLoadAchievmentStruct>& SerialBinding();
    };
};

template <>
struct SerialTraits<Achievement::SaveLoadAchievmentStruct>
    : SerialRecordTraits<Achievement::SaveLoadAchievmentStruct>
{
};
