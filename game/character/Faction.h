#pragma once

#include "game/core/SerialTraits.h"

// The side an entity belongs to; relations between sides decide who fights whom.
enum class Faction
{
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    Boss = 10,
};

template <> struct SerialTraits<Faction> : SerialEnumTraits<Faction>
{
    static const SerialType& Type();
};
