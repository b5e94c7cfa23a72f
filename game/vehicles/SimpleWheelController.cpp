/*
 * Puts the wheel's model on the collider's pose every frame, while physics steps drive a slower
 * timer that grows or shrinks the collider's radius. The radius read in OnCreate is the base for
 * the cap, the shrinking and the reset, so it must be read before any of them runs.
 */
#include "game/vehicles/SimpleWheelController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

static const bool simpleWheelControllerType =
    ComponentTypes::Register<SimpleWheelController>("SimpleWheelController");

void SimpleWheelController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Wheel", Wheel);
    visitor.Field("WheelModel", WheelModel);
    visitor.Field("WheelPoint", WheelPoint);
    visitor.Field("IsBikeWheel", IsBikeWheel);
}

void SimpleWheelController::OnCreate()
{
    if (!Wheel)
        Wheel = GetComponent<WheelCollider>();
    if (!WheelModel && GetTransform().GetChildCount() > 0)
        WheelModel = &GetTransform().GetChild(0);
    // Without a collider both radii stay 0. A wheel made at 0.4 gets a cap of 0.6.
    if (WheelCollider* wheel = Wheel.Get())
    {
        startWheelRadius = wheel->GetRadius();
        maxWheelRadius = MaxRadiusShare * startWheelRadius;
    }
}

void SimpleWheelController::OnUpdate()
{
    WheelCollider* wheel = Wheel.Get();
    Transform* model = WheelModel.Get();
    if (!wheel || !model)
        return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    if (IsBikeWheel)
        if (const Transform* point = WheelPoint.Get())
        {
            const Vector3 fixedAt = point->GetPosition();
            position = {fixedAt.x, position.y, fixedAt.z};
        }
    model->SetPositionAndRotation(position, rotation);
}

void SimpleWheelController::OnFixedUpdate()
{
    slowUpdate.ProceedOnFixedUpdate();
}

void SimpleWheelController::AdjustRadius()
{
    WheelCollider* wheel = Wheel.Get();
    if (!wheel)
        return;
    // One physics step's length, although this runs once per slow period: at 0.02 s a call grows
    // the radius by 0.02 or shrinks it by 0.04.
    const float step = Time::FixedDeltaTime();
    const float radius = wheel->GetRadius();
    if (wheel->IsGrounded())
    {
        // The lower bound matters on the last call: from 0.42 a full shrink would give 0.38, below
        // a start of 0.4.
        if (radius > startWheelRadius)
            wheel->SetRadius(std::max(startWheelRadius, radius - 2.0f * step));
    }
    else if (radius < maxWheelRadius)
        wheel->SetRadius(radius + step);
}

void SimpleWheelController::ResetWheelCollider()
{
    if (WheelCollider* wheel = Wheel.Get())
        wheel->SetRadius(startWheelRadius);
}
