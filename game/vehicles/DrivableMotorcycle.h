#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A motorbike: no speed limit to jump on, only a sinking bike refuses its rider.
class DrivableMotorcycle : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Motorbike; }
    bool IsAbleToEnter() override;
};
