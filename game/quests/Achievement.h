#pragma once

#include "engine/core/Component.h"
#include "game/core/SerialTraits.h"
#include "game/quests/IEvent.h"
#include "game/quests/UniversalReward.h"

#include <cstdint>
#include <string>

// An achievement the player works toward, placed under the hub, which initialises, loads and saves
// it and hands it the game events. The base counts nothing: every event hook does nothing.
class Achievement : public Component, public IEvent
{
public:
    struct SaveLoadAchievmentStruct
    {
        bool isDone = false;
        std::int32_t achiveCounter = 0; // progress
        std::int32_t achiveTarget = 0;  // goal; 0 shows no progress bar

        static const SerialRecordBinding<SaveLoadAchievmentStruct>& SerialBinding();
    };

    void Reflect(FieldVisitor& visitor) override;

    // The starting record.
    virtual void Init();
    // Stores the record under the achievement's name.
    virtual void SaveAchiev();
    // Reads the record under the name, the current one as the default; a stored record that
    // cannot be read gives way to the starting record, which is stored.
    virtual void LoadAchiev();

    std::string achievementName = "NoNameAchievment"; // shown, and the key of the saved record
    SaveLoadAchievmentStruct achiveParams;
    UniversalReward Rewards;
};

template <>
struct SerialTraits<Achievement::SaveLoadAchievmentStruct>
    : SerialRecordTraits<Achievement::SaveLoadAchievmentStruct>
{
};
