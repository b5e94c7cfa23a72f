#pragma once

// How a weapon is used.
enum class WeaponArchetype
{
    Ranged = 0,
    Grenade = 1,
    Melee = 2,
};
