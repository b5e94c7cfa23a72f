#pragma once

#include "game/core/SerialTraits.h"

// The screens a shop training step waits for.
enum class Panel
{
    None = 0,
    Pause = 1,
    Map = 2,
    Shop = 3,
    Game = 4,
    UpgradePanel = 5,
    MeleeWeapon = 6,
};

template <> struct SerialTraits<Panel> : SerialEnumTraits<Panel>
{
    static const SerialType& Type();
};
