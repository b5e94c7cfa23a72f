#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

class AnimationController;
class Collider;
class Rigidbody;

// Keeps a fast-flying hero from tunnelling through thin things between two physics steps: a ray along
// the step's movement puts him back in front of a wall he crossed, and tells a trigger he flew
// through that he entered it. Off the ground only; a gap of 0.3 s or more (the guard was off, as
// while riding) skips the test.
class DontGoThroughThings : public Component
{
public:
    static constexpr float minDeltaTime = 0.3f;      // s
    static constexpr float MaxSpeedAfterStop = 5.0f; // m/s left after a wall stopped him

    std::string layerMask;  // a named mask of the layer table; empty: every layer
    float skinWidth = 0.1f; // share of the smallest extent kept clear

    void Reflect(FieldVisitor& visitor) override;

    void SetPrevPostion();
    void SetPrevPostion(const Vector3& position) { previousPosition = position; }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    Vector3 offset = Vector3(0.0f, 1.0f, 0.0f); // the guarded point above the body's position
    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float previousTime = 0.0f;
    Vector3 previousPosition;
    std::uint32_t mask = 0;
    Ref<Rigidbody> myRigidbody;
    Ref<Collider> myCollider;
    Ref<AnimationController> controller;
};
