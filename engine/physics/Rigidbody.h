#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

class PhysicsWorld;
struct BodyNative;

enum class ForceMode
{
    Force,          // N, scaled by the step and the mass
    Acceleration,   // m/s², scaled by the step
    Impulse,        // N·s, divided by the mass, at once
    VelocityChange, // m/s, at once
};

// Bits of the constraints set: positions freeze along world axes, rotations about the body's own.
enum RigidbodyConstraints : std::uint32_t
{
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A body the world moves: it takes the colliders on its object and on descendants without a body
// of their own. It enters the world when enabled on an active object and leaves when disabled.
//
// Per step: forces added since the last step (from any code, per frame too) act on it, then drag:
//   v ← v · max(0, 1 − drag · Δt), ω ← ω · max(0, 1 − angularDrag · Δt)
// After the step a dynamic body writes its world pose to its transform; writing the transform (or
// SetPosition) teleports it. A kinematic body follows its transform every step, pushing what it meets.
// Angular velocities are in radians per second; everything else in metres, kilograms and seconds.
class Rigidbody : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float GetMass() const { return mass; }
    void SetMass(float kilograms); // more than 0; anything else is refused with a logged error
    float GetDrag() const { return drag; }
    void SetDrag(float value);
    float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    std::uint32_t GetConstraints() const { return constraints; }
    void SetConstraints(std::uint32_t value);
    float GetMaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // The velocity of the body's material at a world point, rotation included.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's pose is its object's world pose; setting either teleports body and transform.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& value);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& value);
    // Kinematic moves: the body travels there over the next step, pushing what is in the way.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    // Centre of mass in the object's space; set by hand it stays until ResetCenterOfMass.
    Vector3 GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 GetWorldCenterOfMass() const;
    Vector3 GetInertiaTensor() const; // diagonal, in the body's space
    void ResetInertiaTensor();        // back to the one the colliders and the mass give

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // A push away from centre that falls off linearly to nothing at radius, applied at the body's
    // nearest point toward the centre; upwardsModifier lifts the apparent centre below the body.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static constexpr float DefaultMass = 1.0f; // kg

    PhysicsWorld* world = nullptr;
    BodyNative* native = nullptr;
    float mass = DefaultMass;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    Vector3 velocity;        // kept while out of the world
    Vector3 angularVelocity; // kept while out of the world
    Vector3 customCenterOfMass;
    std::uint32_t constraints = RigidbodyConstraintsNone;
    bool useGravity = true;
    bool kinematic = false;
    bool hasCustomCenterOfMass = false;
};
