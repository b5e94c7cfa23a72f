#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A jet: the camera looks for it first under its target to anchor on the aircraft.
class DrivableAircraft : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Aircraft; }
};
