/*
 * Throws the wheels off a wrecked car and puts them back before the wreck returns to its pool.
 * Init() records each wheel's place, detaches it and pushes it outwards; DeInitWithDelay() waits,
 * restores the recorded places and only then gives up the wreck, so the next Init() finds it
 * whole.
 */
#include "game/vehicles/DestroyedCar.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"

static const bool destroyedCarType = ComponentTypes::Register<DestroyedCar>("DestroyedCar");

void DestroyedCar::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LeftWheels", LeftWheels);
    visitor.Field("RightWheels", RightWheels);
    visitor.Field("WheelPushStrength", WheelPushStrength);
}

void DestroyedCar::Init()
{
    // Recorded once, from the template's own poses: later takes find the wheels put back there.
    if (startedTranforms.empty())
    {
        AddTranformsInList(LeftWheels);
        AddTranformsInList(RightWheels);
    }
    const Vector3 right = GetTransform().GetRight();
    // Left wheels go against the wreck's right axis and right wheels along it, so both sides fly
    // outwards however the wreck is turned.
    ApplyForceOnToWheels(LeftWheels, -right * WheelPushStrength);
    ApplyForceOnToWheels(RightWheels, right * WheelPushStrength);
}

void DestroyedCar::AddTranformsInList(const std::vector<Ref<Rigidbody>>& wheels)
{
    for (const Ref<Rigidbody>& wheel : wheels)
        if (Rigidbody* body = wheel.Get())
        {
            const Transform& transform = body->GetTransform();
            startedTranforms.push_back(
                {&body->GetGameObject(), transform.GetLocalPosition(), transform.GetLocalRotation()});
        }
}

void DestroyedCar::ApplyForceOnToWheels(const std::vector<Ref<Rigidbody>>& wheels, const Vector3& direction)
{
    for (const Ref<Rigidbody>& wheel : wheels)
        if (Rigidbody* body = wheel.Get())
        {
            // Detached with its world pose kept, the wheel rolls on its own instead of moving with
            // the wreck.
            body->GetTransform().SetParent(nullptr, true);
            body->AddForce(direction);
        }
}

void DestroyedCar::DeInitWithDelay(float delay)
{
    StartRoutine(ReturnAfter(delay));
}

Routine DestroyedCar::ReturnAfter(float delay)
{
    co_await Wait::Seconds(delay);
    // Wheels destroyed in the meantime are passed over.
    for (const StartedTranform& started : startedTranforms)
        if (GameObject* wheel = started.Object.Get())
        {
            Transform& transform = wheel->GetTransform();
            // The recorded pose is local, so it fits only a wheel that was a direct child of the
            // wreck.
            transform.SetParent(&GetTransform(), false);
            transform.SetLocalPosition(started.LocalPosition);
            transform.SetLocalRotation(started.LocalRotation);
            // Still rolling from the blast, it would set off again the moment the wreck is reused.
            if (Rigidbody* body = wheel->GetComponent<Rigidbody>())
            {
                body->SetVelocity(Vector3::Zero);
                body->SetAngularVelocity(Vector3::Zero);
            }
        }
    PoolManager::Instance().ReturnToPool(&GetGameObject());
}
