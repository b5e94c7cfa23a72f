#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"

class Animator;

// A bicycle: the rider is posed by the bicycle's own skeleton and animator, with no door to open.
class DrivableBike : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Bicycle; }
    bool HasEnterAnimation() override { return false; }
    bool HasExitAnimation() override { return false; }
    bool IsControlsPlayerAnimations() override { return true; }
    bool HasGps() override { return true; }
    void Reflect(FieldVisitor& visitor) override;

    Ref<Transform> metarig;  // the rider's skeleton the bicycle's own animator poses
    Ref<Animator> animator; // the bicycle's own: it pedals the rider once his skeleton is handed over
};
