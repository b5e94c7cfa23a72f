#pragma once

#include "game/vehicles/DrivableVehicle.h"

// A car: its doors animate unless its template says otherwise, and nobody gets in while a door is
// still opening for someone else or while it sinks.
class DrivableCar : public DrivableVehicle
{
public:
    void Reflect(FieldVisitor& visitor) override;

    VehicleType GetVehicleType() override { return VehicleType::Car; }
    bool IsAbleToEnter() override;
    bool HasEnterAnimation() override { return HasEnterAnim; }
    bool HasExitAnimation() override { return HasExitAnim; }
    bool HasGps() override { return true; }

    bool HasEnterAnim = true;
    bool HasExitAnim = true;
    bool whileDoorOpenLock = false; // a door animation is under way
};
