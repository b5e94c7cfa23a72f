#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WheelCollider;

// Looks after one wheel of a driven vehicle.
class SimpleWheelController : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // Gives the wheel collider its radius from creation back (a fallen bike is set upright).
    void ResetWheelCollider();

    Ref<WheelCollider> Wheel; // the one on the same object unless set

protected:
    void OnCreate() override;

private:
    float startWheelRadius = 0.0f;
};
