#pragma once

#include "game/core/SerialTraits.h"

// The three groups of ability slots: 3 active, 5 passive and 1 unique.
enum class AbilityType
{
    Active = 0,
    Passive = 1,
    Unique = 2,
};

template <> struct SerialTraits<AbilityType> : SerialEnumTraits<AbilityType>
{
    static const SerialType& Type();
};
