#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SlowUpdateProc.h"

class WheelCollider;

// Keeps a wheel's model on its wheel collider and softens landings: a wheel in the air grows a little,
// so the suspension meets the ground sooner, and shrinks back once it rolls again.
class SimpleWheelController : public Component
{
public:
    static constexpr float SlowUpdatePeriod = 0.1f; // s of physics time
    static constexpr float MaxRadiusShare = 1.5f;   // of the radius the wheel was made with

    void Reflect(FieldVisitor& visitor) override;

    // Gives the wheel collider its radius from creation back (a fallen bike is set upright).
    void ResetWheelCollider();
    float GetStartWheelRadius() const { return startWheelRadius; }
    float GetMaxWheelRadius() const { return maxWheelRadius; }

    Ref<WheelCollider> Wheel;  // the one on the same object unless set
    Ref<Transform> WheelModel; // the first child unless set
    Ref<Transform> WheelPoint; // a bike's wheel stays under it, moving only up and down
    bool IsBikeWheel = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void AdjustRadius();

    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;
    SlowUpdateProc slowUpdate{[this] { AdjustRadius(); }, SlowUpdatePeriod};
};
