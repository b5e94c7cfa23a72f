#pragma once

#include "engine/core/Ref.h"
#include "game/vehicles/VehicleSpecific.h"

class Animator;

// A helicopter's detailed model: the animator of its cabin door.
class HelicopterSpecific : public VehicleSpecific
{
public:
    static constexpr const char* OpenCabineTrigger = "Open";
    static constexpr const char* EnterAnimatorBool = "EnterIn";

    void Reflect(FieldVisitor& visitor) override;

    Ref<Animator> CabinAnimator;
    float GetOutAnimationTime = 0.0f; // s the cabin takes to let the pilot out
};
