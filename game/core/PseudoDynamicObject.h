#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Animation;
class Rigidbody;

// A breakable prop: it stands as a static object until a hard hit or a push (a super kick, an
// explosion, the rope) breaks it loose, when it becomes a physics body for good. When its sector is
// stashed it returns to its first pose, static again, so the street looks whole on the next visit.
class PseudoDynamicObject : public Component
{
public:
    static constexpr float RigidbodyClampSpeedPeriod = 5.0f; // s of game time the speed cap lasts

    int BodyMass = 100;          // kg of the body it gets
    float StayImpulse = 1000.0f; // N·s: the least contact impulse that breaks it loose
    float MaxVelocity = 75.0f;   // m/s, the cap during its first seconds as a body
    bool isAnimated = false;     // plays a looping animation that stops when it breaks loose
    Ref<Animation> animation;
    bool IsDebug = false; // logs the impulse of every contact

    void Reflect(FieldVisitor& visitor) override;

    // Breaks the prop loose and pushes it: force as an impulse, direction as an angular impulse.
    void ReplaceOnDynamic(const Vector3& force, const Vector3& direction);
    bool IsDynamic() const { return alreadyDynamic; }

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void StopAnimation();

    Vector3 initialPosition;
    Quaternion initialRotation;
    Ref<Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;
    float clampSpeedTimeLeft = 0.0f; // s left of the speed cap
};
