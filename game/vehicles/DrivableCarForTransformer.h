#pragma once

#include "game/vehicles/DrivableCar.h"

// The car a robot folds into. The robot takes it over at once, whatever its speed, without a door
// or a seat pose, and hands it his own health record: so the car keeps the record it is given
// rather than filling its own when it is taken from the pool.
class DrivableCarForTransformer : public DrivableCar
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Car; }
    bool IsAbleToEnter() override { return true; }
    bool HasEnterAnimation() override { return false; }
    bool HasExitAnimation() override { return false; }
    bool IsControlsPlayerAnimations() override { return true; }
    // Throws when the template lacks its controller, which the pool logs.
    void Init() override;
};
