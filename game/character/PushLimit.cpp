#include "game/character/PushLimit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace
{
// The horizontal force his soles hold against the street, as a share of his weight.
constexpr float FootGrip = 1.0f;
// A touch reported before the last step is over: the bodies have parted, or he stopped being told.
constexpr float StaleSteps = 1.5f;
// Casts from inside the capsule, so that what already touches its skin is still met.
constexpr float CastSkin = 0.05f;
// m a step must cover before a cast looks ahead: a hero standing or turning on the spot casts nothing.
constexpr float MinTravel = 1e-3f;

bool IsFree(const Rigidbody* body, const Rigidbody& own)
{
    return body && body != &own && !body->IsKinematic();
}

// What a collider on the layer meets in the world; the others it passes through.
std::uint32_t CollidingLayers(int layer)
{
    std::uint32_t mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!Physics::GetIgnoreLayerCollision(layer, other))
            mask |= 1u << other;
    return mask;
}

} // namespace

void PushLimit::Touched(const Collision& contact)
{
    Rigidbody* body = contact.rigidbody;
    if (!body || body->IsKinematic() || contact.contacts.empty())
        return;
    Vector3 normal;
    for (const ContactPoint& point : contact.contacts)
        normal = normal + point.normal;
    if (normal.SqrMagnitude() < 1e-8f)
        return;
    const Touch touch{body, -normal.Normalized(), contact.contacts.front().point, 0.0f, Time::FixedTime()};
    auto same =
        std::find_if(touches.begin(), touches.end(), [body](const Touch& t) { return t.body.Get() == body; });
    if (same != touches.end())
        *same = touch;
    else
        touches.push_back(touch);
}

void PushLimit::Parted(const Collision& contact)
{
    Rigidbody* body = contact.rigidbody;
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [body](const Touch& t) { return !t.body || t.body.Get() == body; }),
                  touches.end());
}

Vector3 PushLimit::Push(const Vector3& wanted, const Rigidbody& own, const CapsuleCollider* capsule, float dt)
{
    if (!(dt > 0.0f))
        return wanted;
    const float oldest = Time::FixedTime() - StaleSteps * Time::FixedDeltaTime();
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [oldest](const Touch& t) { return !t.body || t.time < oldest; }),
                  touches.end());
    Vector3 velocity = wanted;
    for (const Touch& touch : touches)
        if (IsFree(touch.body.Get(), own))
            velocity = Lean(velocity, touch, own, dt);
    if (Touch next; capsule && FindAhead(velocity, own, *capsule, dt, next))
        velocity = Lean(velocity, next, own, dt);
    return velocity;
}

bool PushLimit::FindAhead(const Vector3& wanted, const Rigidbody& own, const CapsuleCollider& capsule,
                          float dt, Touch& found) const
{
    const float speed = wanted.Magnitude();
    if (speed * dt < MinTravel)
        return false;
    // A step covers more than the contacts' margin: at a run he would sink into a car before the
    // solver met it, and the overlap's recovery shoves the car as hard as the blow would. One sphere
    // through the middle of the capsule meets a car's body or a crate; what lies lower is met by the
    // contacts alone.
    const Vector3 direction = wanted * (1.0f / speed);
    const Vector3 origin = capsule.GetTransform().TransformPoint(capsule.GetCenter()) - direction * CastSkin;
    RaycastHit hit;
    if (!Physics::SphereCast(origin, capsule.GetRadius(), direction, hit, speed * dt + CastSkin,
                             CollidingLayers(capsule.GetGameObject().GetLayer()), false) ||
        !IsFree(hit.rigidbody, own))
        return false;
    Rigidbody* body = hit.rigidbody;
    if (std::any_of(touches.begin(), touches.end(), [body](const Touch& t) { return t.body.Get() == body; }))
        return false; // leaned on already
    const Vector3 into = -hit.normal;
    const float gap =
        Mathf::Max(hit.distance - CastSkin, 0.0f) * Mathf::Max(Vector3::Dot(direction, into), 0.0f);
    found = Touch{body, into, hit.point, gap, 0.0f};
    return true;
}

Vector3 PushLimit::Lean(const Vector3& velocity, const Touch& touch, const Rigidbody& own, float dt) const
{
    const float into = Vector3::Dot(velocity, touch.into);
    if (into <= 0.0f)
        return velocity;
    Rigidbody& other = *touch.body.Get();
    const float otherMass = other.GetMass();
    float pace = Vector3::Dot(other.GetPointVelocity(touch.point), touch.into);
    if (touch.gap <= 0.0f)
    {
        // As a force, not a closing speed the solver would turn into an impulse: the friction under a
        // car holds a force, while a shove of the contact goes through in full before it can act.
        const float grip = FootGrip * own.GetMass() * Physics::GetGravity().Magnitude();
        const float force = Mathf::Min(grip, otherMass * (into - pace) / dt);
        if (force > 0.0f)
        {
            other.AddForceAtPosition(touch.into * force, touch.point);
            pace += force * dt / otherMass;
        }
    }
    const float allowed = Mathf::Max(pace, 0.0f) + touch.gap / dt;
    return into > allowed ? velocity - touch.into * (into - allowed) : velocity;
}
