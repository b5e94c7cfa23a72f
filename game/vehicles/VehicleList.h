#pragma once

#include "game/core/SerialTraits.h"

// The vehicle kinds by their stored names. Only these are named anywhere yet; the vehicles add
// the rest with their own numbers.
enum class VehicleList
{
    None = 0,
    Hatchback = 1,
    PoliceCar = 12,
    Taxi = 23,
    Ball = 38,
};

template <> struct SerialTraits<VehicleList> : SerialEnumTraits<VehicleList>
{
    static const SerialType& Type();
};
