#pragma once

#include "game/core/SerialTraits.h"

// The achievement of dying in every way there is. Here only the kinds of death, which the
// player-death event carries and the profile stores by name.
class SuicideAchievment
{
public:
    enum class DethType
    {
        None = 0,
        Drowing = 1,
        Falling = 2,
        Explosion = 3,
        CarAccident = 4,
        Shooting = 5,
    };
};

template <> struct SerialTraits<SuicideAchievment::DethType> : SerialEnumTraits<SuicideAchievment::DethType>
{
    static const SerialType& Type();
};
