#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The shark the player rides through the harbour.
class DrivableShark : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Shark; }
};
