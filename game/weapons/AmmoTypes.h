#pragma once

#include "engine/core/Format.h"

// The kinds of the player's ammunition: each kind has one shared reserve, whatever the weapon.
enum class AmmoTypes
{
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
    MedicPack = 10,
    BFGShoot = 11,
};

// A reserve's object is named after its kind.
constexpr EnumName<AmmoTypes> AmmoTypesNames[] = {
    {AmmoTypes::None, "None"},           {AmmoTypes::mm9, "mm9"},
    {AmmoTypes::Magnum357, "Magnum357"}, {AmmoTypes::NATO556mm, "NATO556mm"},
    {AmmoTypes::mm762, "mm762"},         {AmmoTypes::cal12, "cal12"},
    {AmmoTypes::Rocket, "Rocket"},       {AmmoTypes::HomingRocket, "HomingRocket"},
    {AmmoTypes::Grenade, "Grenade"},     {AmmoTypes::Battery, "Battery"},
    {AmmoTypes::HVBattery, "HVBattery"}, {AmmoTypes::MedicPack, "MedicPack"},
    {AmmoTypes::BFGShoot, "BFGShoot"},
};
