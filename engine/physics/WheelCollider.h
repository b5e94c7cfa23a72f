#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelModel.h"

class Collider;
class PhysicsWorld;
class Rigidbody;

struct WheelHit
{
    Vector3 point;
    Vector3 normal;
    Collider* collider = nullptr;
    float force = 0.0f; // N, the suspension's push on the body
};

// A wheel of the nearest body above it: each step a ray along the wheel's down axis finds the ground
// (default layers, no triggers, never the body's own colliders), and spring, damper and tyre act
// on the body inside the step. Steering turns the wheel about its up axis.
class WheelCollider : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float motorTorque = 0.0f; // N·m, positive drives forward
    float brakeTorque = 0.0f; // N·m, 0 or more
    float steerAngle = 0.0f;  // degrees about the wheel's up axis, positive to the right

    float GetRadius() const { return settings.radius; }
    void SetRadius(float metres);
    float GetSuspensionDistance() const { return settings.suspensionDistance; }
    void SetSuspensionDistance(float metres);
    const Vector3& GetCenter() const { return center; }
    void SetCenter(const Vector3& local) { center = local; }
    WheelSettings& Settings() { return settings; } // spring, damper, grips, mass

    bool IsGrounded() const { return grounded; }
    bool GetGroundHit(WheelHit& hit) const; // false (and an empty hit) in the air
    // The wheel's centre where the suspension holds it, turned by steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    float GetRpm() const;
    Rigidbody* GetAttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Step(PhysicsWorld& world, float deltaTime);

    PhysicsWorld* world = nullptr;
    WheelSettings settings;
    Vector3 center;
    WheelHit groundHit;
    float compression = 0.0f;
    float angularVelocity = 0.0f; // rad/s
    float spinAngle = 0.0f;       // degrees
    bool grounded = false;
};
