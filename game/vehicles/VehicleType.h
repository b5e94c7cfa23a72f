#pragma once

#include "game/core/SerialTraits.h"

// The kinds of drivable vehicle. The vehicle's type picks the control panel, the camera set-up and the
// animator's get-in branch when the player takes it.
enum class VehicleType
{
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
    Aircraft = 9,
    Shark = 10,
    Ball = 11,
};

template <> struct SerialTraits<VehicleType> : SerialEnumTraits<VehicleType>
{
    static const SerialType& Type();
};
