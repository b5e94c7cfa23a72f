#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A helicopter: entered and left like a car, without route guidance in the air.
class DrivableHelicopter : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Copter; }
    // Parked it stands; flown, its controller knows whether the skids touch anything.
    bool IsGrounded() const;
};
