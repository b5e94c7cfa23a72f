#include "game/core/PseudoDynamicObject.h"

#include "engine/animation/Animation.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

static const bool pseudoDynamicObjectType =
    ComponentTypes::Register<PseudoDynamicObject>("PseudoDynamicObject");

void PseudoDynamicObject::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("BodyMass", BodyMass);
    visitor.Field("StayImpulse", StayImpulse);
    visitor.Field("MaxVelocity", MaxVelocity);
    visitor.Field("isAnimated", isAnimated);
    visitor.Field("animation", animation);
    visitor.Field("IsDebug", IsDebug);
}

void PseudoDynamicObject::OnCreate()
{
    initialPosition = GetTransform().GetPosition();
    initialRotation = GetTransform().GetRotation();
    // A body can only move a convex shape.
    if (MeshCollider* mesh = GetComponent<MeshCollider>())
        mesh->SetConvex(true);
}

void PseudoDynamicObject::OnCollisionEnter(const Collision& collision)
{
    if (alreadyDynamic || !collision.rigidbody)
        return;
    float impulse = collision.impulse.Magnitude();
    if (IsDebug)
        Log::Info("PDO collision impule = ", impulse);
    if (impulse < StayImpulse)
        return;
    StopAnimation();
    // The prop gives way instead of stopping the car: the hitter keeps the speed it came with.
    collision.rigidbody->SetVelocity(collision.relativeVelocity);
    ReplaceOnDynamic(Vector3::Zero, Vector3::Zero);
}

void PseudoDynamicObject::ReplaceOnDynamic(const Vector3& force, const Vector3& direction)
{
    StopAnimation();
    if (!alreadyDynamic)
    {
        alreadyDynamic = true;
        // A body of someone else's is not ours to push or take away: the prop stays as it is.
        if (GetComponent<Rigidbody>())
            return;
        Rigidbody& body = GetGameObject().AddComponent<Rigidbody>();
        body.SetMass(static_cast<float>(BodyMass));
        ownRigidbody = &body;
        clampSpeedTimeLeft = RigidbodyClampSpeedPeriod;
    }
    if (Rigidbody* body = ownRigidbody.Get())
    {
        body->AddForce(force, ForceMode::Impulse);
        body->AddTorque(direction, ForceMode::Impulse);
    }
}

void PseudoDynamicObject::OnLateUpdate()
{
    if (clampSpeedTimeLeft <= 0.0f)
        return;
    clampSpeedTimeLeft -= Time::DeltaTime();
    if (Rigidbody* body = ownRigidbody.Get())
    {
        Vector3 velocity = body->GetVelocity();
        if (velocity.Magnitude() > MaxVelocity)
            body->SetVelocity(velocity.Normalized() * MaxVelocity);
    }
}

void PseudoDynamicObject::OnDisable()
{
    // Only a stash puts the prop back; switching the component off alone leaves it as it is.
    Rigidbody* body = ownRigidbody.Get();
    if (GetGameObject().IsActiveInHierarchy() || !body)
        return;
    Object::Destroy(*body);
    ownRigidbody = nullptr;
    alreadyDynamic = false;
    GetTransform().SetPositionAndRotation(initialPosition, initialRotation);
    if (isAnimated)
        if (Animation* clip = animation.Get())
            clip->Play();
    clampSpeedTimeLeft = 0.0f;
}

void PseudoDynamicObject::StopAnimation()
{
    if (isAnimated)
        if (Animation* clip = animation.Get())
            clip->Stop();
}
