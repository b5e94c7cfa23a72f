#pragma once

// The family of a weapon; it decides which slot of a weapon set takes it.
enum class WeaponTypes
{
    None = -1,
    Melee = 0,
    Pistol = 1,
    Rifle = 2,
    Heavy = 3,
    Shotgun = 4,
    SMG = 5,
};
