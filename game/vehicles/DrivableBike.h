#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A bicycle: the rider is posed by the bicycle's own skeleton and animator, with no door to open.
class DrivableBike : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Bicycle; }
    bool HasEnterAnimation() override { return false; }
    bool HasExitAnimation() override { return false; }
    bool IsControlsPlayerAnimations() override { return true; }
    bool HasGps() override { return true; }
};
