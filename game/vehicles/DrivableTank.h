#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A tank: the player climbs in through the hatch without a get-in animation.
class DrivableTank : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Tank; }
    bool HasEnterAnimation() override { return false; }
    bool HasExitAnimation() override { return false; }
    bool HasGps() override { return true; }
};
