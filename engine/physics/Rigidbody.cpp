/*
 * Holds a body's settings and applies them to its Bullet counterpart while it is in a physics
 * world. OnEnable adds it to the world and OnDisable removes it. This code tests the world and
 * native pointers but does not set them. Without them, velocities stay in fields, moves write the
 * transform directly and forces do nothing. Changes of mass, gravity, kinematic state or
 * constraints are reported through BodyChanged, while drag and top spin are only stored. Forces
 * end in AddForceAtPosition and torques in AddTorque.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace
{

// Runs during static initialisation; the constant is there to give the registration call a place
// at namespace scope.
const bool rigidbodyType = ComponentTypes::Register<Rigidbody>("Rigidbody");

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsMass(float kilograms)
{
    return kilograms > 0.0f && std::isfinite(kilograms); // written so that NaN fails too
}

} // namespace

void Rigidbody::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("mass", mass);
    visitor.Field("drag", drag);
    visitor.Field("angularDrag", angularDrag);
    visitor.Field("useGravity", useGravity);
    visitor.Field("isKinematic", kinematic);
    // The flags travel as an int copy and are written back afterwards, so a visitor that changes
    // the value reaches the field. Values loaded this way bypass the setters and their checks.
    int constraintBits = int(constraints);
    visitor.Field("constraints", constraintBits);
    constraints = std::uint32_t(constraintBits);
    visitor.Field("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody::SetMass(float kilograms)
{
    if (!IsMass(kilograms))
    {
        Log::Error("Rigidbody on '", GetName(), "': mass ", kilograms, " kg refused, keeping ", mass, " kg");
        return;
    }
    if (kilograms == mass)
        return;
    mass = kilograms;
    if (world)
        world->BodyChanged(*this);
}

void Rigidbody::SetDrag(float value)
{
    // A negative drag would make the factor 1 − drag · Δt larger than 1 and speed the body up, so
    // it becomes 0.
    drag = std::max(value, 0.0f);
}

void Rigidbody::SetAngularDrag(float value)
{
    angularDrag = std::max(value, 0.0f);
}

void Rigidbody::SetUseGravity(bool value)
{
    // Motors write this every step: taking the body out of the world and back would drop its pairs
    // and contacts and wake everything around it, for nothing.
    if (value == useGravity)
        return;
    useGravity = value;
    if (world)
        world->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool value)
{
    if (value == kinematic)
        return;
    kinematic = value;
    if (world)
        world->BodyChanged(*this);
}

void Rigidbody::SetConstraints(std::uint32_t value)
{
    const bool changed = value != constraints;
    constraints = value;
    if (!world)
        return;
    if (changed)
        world->BodyChanged(*this);
    // What is frozen stops now, not after the next solve.
    if (btRigidBody* body = world->NativeBody(*this))
    {
        btVector3 linear = body->getLinearVelocity();
        // The position flags are consecutive bits, so the shift walks from X to Z: axis 1 turns 1
        // << 1 into 1 << 2, FreezePositionY. Speed along the other axes is kept.
        for (int axis = 0; axis < 3; ++axis)
            if (constraints & (FreezePositionX << axis))
                linear[axis] = 0.0f;
        body->setLinearVelocity(linear);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

Vector3 Rigidbody::GetVelocity() const
{
    // The field alone would miss impulses added through this class, which change only the native
    // body.
    return native ? FromBullet(world->NativeBody(*this)->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const Vector3& value)
{
    if (!IsFinite(value))
    {
        Log::Error("Rigidbody on '", GetName(), "': velocity ", value, " refused");
        return;
    }
    velocity = value;
    // The field keeps the value even without a native body. With one, the body is also woken,
    // because Bullet does not move a sleeping body.
    if (btRigidBody* body = world ? world->NativeBody(*this) : nullptr)
    {
        body->setLinearVelocity(ToBullet(value));
        body->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    return native ? FromBullet(world->NativeBody(*this)->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond)
{
    if (!IsFinite(radiansPerSecond))
    {
        Log::Error("Rigidbody on '", GetName(), "': angular velocity ", radiansPerSecond, " refused");
        return;
    }
    angularVelocity = radiansPerSecond;
    if (btRigidBody* body = world ? world->NativeBody(*this) : nullptr)
    {
        body->setAngularVelocity(ToBullet(radiansPerSecond));
        body->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const
{
    if (!native)
        return velocity;
    const btRigidBody& body = *world->NativeBody(*this);
    // Adds ω × arm to the velocity of the centre of mass; the arm is an offset in world axes,
    // despite the name of Bullet's call. With ω = (0, 0, 2) and an arm of (1, 0, 0), the spin adds
    // (0, 2, 0).
    return FromBullet(body.getVelocityInLocalPoint(ToBullet(worldPoint) - body.getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetPosition() const
{
    return GetTransform().GetPosition();
}

void Rigidbody::SetPosition(const Vector3& value)
{
    GetTransform().SetPosition(value); // the next step or query takes it as a teleport
}

Quaternion Rigidbody::GetRotation() const
{
    return GetTransform().GetRotation();
}

void Rigidbody::SetRotation(const Quaternion& value)
{
    GetTransform().SetRotation(value);
}

void Rigidbody::MovePosition(const Vector3& value)
{
    if (!native)
    {
        SetPosition(value);
        return;
    }
    world->NativeBody(*this);
    // A pending move is the starting point, so MovePosition and MoveRotation called before the
    // same step combine instead of the later undoing the earlier.
    btTransform target = native->hasMove ? native->moveTarget : world->BodyPose(*this);
    // The value places the object's origin, but a Bullet body's transform sits at its centre of
    // mass, so the rotated offset is added.
    target.setOrigin(ToBullet(value) + target.getBasis() * native->centerOfMass);
    native->moveTarget = target;
    native->hasMove = true;
}

void Rigidbody::MoveRotation(const Quaternion& value)
{
    if (!native)
    {
        SetRotation(value);
        return;
    }
    world->NativeBody(*this);
    btTransform target = native->hasMove ? native->moveTarget : world->BodyPose(*this);
    // The object's origin is recovered with the old rotation before that is replaced, so the
    // object turns about its own origin. With the object at zero and its centre of mass at (0, 1,
    // 0), a quarter turn about z moves the target from (0, 1, 0) to (-1, 0, 0).
    const btVector3 origin = target.getOrigin() - target.getBasis() * native->centerOfMass;
    target.setRotation(ToBullet(value.Normalized()));
    target.setOrigin(origin + target.getBasis() * native->centerOfMass);
    native->moveTarget = target;
    native->hasMove = true;
}

Vector3 Rigidbody::GetCenterOfMass() const
{
    if (hasCustomCenterOfMass || !native)
        return customCenterOfMass;
    world->NativeBody(*this);
    return FromBullet(native->centerOfMass);
}

void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    customCenterOfMass = local;
    hasCustomCenterOfMass = true;
    if (world)
        world->CenterOfMassChanged(*this);
}

void Rigidbody::ResetCenterOfMass()
{
    hasCustomCenterOfMass = false;
    if (world)
        world->CenterOfMassChanged(*this);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const
{
    return native ? FromBullet(world->NativeBody(*this)->getCenterOfMassPosition())
                  : GetTransform().GetPosition();
}

Vector3 Rigidbody::GetInertiaTensor() const
{
    if (!native)
        return Vector3::Zero;
    const btVector3 inverse = world->NativeBody(*this)->getInvInertiaDiagLocal();
    // Bullet keeps the inverse: 0.4 reads back as 2.5, and 0, an axis that cannot turn, reads as 0
    // instead of dividing by zero.
    return {inverse.x() > 0 ? 1.0f / inverse.x() : 0.0f, inverse.y() > 0 ? 1.0f / inverse.y() : 0.0f,
            inverse.z() > 0 ? 1.0f / inverse.z() : 0.0f};
}

void Rigidbody::ResetInertiaTensor()
{
    if (world)
        world->BodyChanged(*this);
}

void Rigidbody::Sleep()
{
    if (btRigidBody* body = world ? world->NativeBody(*this) : nullptr)
    {
        if (kinematic)
            return;
        // Speeds are cleared first, or the body would resume its old motion when woken.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp()
{
    if (btRigidBody* body = world ? world->NativeBody(*this) : nullptr)
        body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    // A kinematic body never reports sleep, in line with Sleep, which leaves it alone.
    return native && !kinematic && !world->NativeBody(*this)->isActive();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    // At the centre of mass the arm is zero, so the push adds no spin.
    AddForceAtPosition(force, GetWorldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode)
{
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    btRigidBody* body = world ? world->NativeBody(*this) : nullptr;
    if (!body || kinematic || !IsFinite(torque))
        return;
    body->activate(true);
    switch (mode)
    {
    case ForceMode::Force:
        body->applyTorque(ToBullet(torque));
        break;
    case ForceMode::Acceleration: {
        // Torque = I·α in the body's axes; a frozen axis (no inverse inertia) takes none.
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        // Vector times matrix multiplies by the transpose, which for a rotation is its inverse:
        // world axes become the body's. The product basis * local goes back.
        btVector3 local = ToBullet(torque) * basis;
        const btVector3 inverse = body->getInvInertiaDiagLocal();
        for (int axis = 0; axis < 3; ++axis)
            local[axis] = inverse[axis] > 0.0f ? local[axis] / inverse[axis] : 0.0f;
        body->applyTorque(basis * local);
        break;
    }
    case ForceMode::Impulse:
        body->applyTorqueImpulse(ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        // Inertia plays no part here; the angular factor scales each axis, and one with factor 0
        // gains nothing.
        body->setAngularVelocity(body->getAngularVelocity() + ToBullet(torque) * body->getAngularFactor());
        break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode)
{
    AddTorque(GetTransform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode)
{
    btRigidBody* body = world ? world->NativeBody(*this) : nullptr;
    if (!body || kinematic)
        return;
    if (!IsFinite(force) || !IsFinite(worldPoint))
    {
        Log::Error("Rigidbody on '", GetName(), "': force ", force, " at ", worldPoint, " refused");
        return;
    }
    body->activate(true);
    const btVector3 arm = ToBullet(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 value = ToBullet(force);
    switch (mode)
    {
    case ForceMode::Force:
        body->applyForce(value, arm);
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division by it: 10 m/s² on 2 kg is 20 N, which
        // over 0.02 s gives 0.2 m/s.
        body->applyForce(value * mass, arm);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(value, arm);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(value * mass, arm);
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    // The negated comparison refuses a NaN radius along with negative ones. Radius 0 passes and
    // means full force at any distance.
    if (!native || !std::isfinite(force) || !IsFinite(centre) || !(radius >= 0.0f))
        return;
    Vector3 origin = centre;
    origin.y -= upwardsModifier; // a centre below lifts the body as it pushes it
    // Push at the point of the body nearest the blast: its box, or its centre without colliders.
    Vector3 nearest = GetWorldCenterOfMass();
    // Negative means no collider measured yet, since a real distance is at least 0.
    float best = -1.0f;
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>())
    {
        // Colliders below a child with its own body belong to that body and must not steer this
        // push.
        if (collider->GetAttachedRigidbody() != this)
            continue;
        const Vector3 point = collider->ClosestPointOnBounds(origin);
        const float distance = Vector3::Distance(point, origin);
        if (best < 0.0f || distance < best)
        {
            best = distance;
            nearest = point;
        }
    }
    // Measured from the lowered origin, so upwardsModifier also shortens the reach: a point 3 m
    // away at the centre's height, with a modifier of 4, counts as 5 m away.
    const Vector3 away = nearest - origin;
    const float distance = away.Magnitude();
    if (radius > 0.0f && distance > radius)
        return;
    // With force 100, radius 10 and the nearest point 1.5 m away, the factor is 0.85 and the push
    // 85.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A blast at the nearest point itself leaves no direction to normalise, so the push goes
    // straight up.
    const Vector3 direction = distance > 1e-5f ? away / distance : Vector3::Up;
    AddForceAtPosition(direction * (force * falloff), nearest, mode);
}

void Rigidbody::OnEnable()
{
    if (!IsMass(mass)) // a document writes the field directly; check it where it takes effect
    {
        Log::Error("Rigidbody on '", GetName(), "': mass ", mass, " kg refused, using ", DefaultMass, " kg");
        // The field itself is replaced, so GetMass reports the mass in use.
        mass = DefaultMass;
    }
    PhysicsWorld::Of(*this).AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (world)
        world->RemoveBody(*this);
}
