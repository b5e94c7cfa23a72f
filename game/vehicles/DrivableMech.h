#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A walking machine: the pilot jumps into the cockpit without a get-in animation.
class DrivableMech : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Mech; }
    bool HasEnterAnimation() override { return false; }
    bool HasExitAnimation() override { return false; }
};
