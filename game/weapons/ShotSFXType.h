#pragma once

// The muzzle's particle set of a shot.
enum class ShotSFXType
{
    None = -1,
    Gun = 0,
    Laser = 1,
    AlternativeLaser = 2,
};
