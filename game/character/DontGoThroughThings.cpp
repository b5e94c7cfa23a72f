/*
 * Casts a ray from the last step's guarded point to the present one and, when it meets a solid
 * collider of another object, sets the body back in front of it and caps its speed. OnStart finds
 * the components, builds the mask and sets the first position and time. OnFixedUpdate tests the
 * step and then stores its position and time as the start of the next one; SetPrevPostion
 * overrides that start from outside.
 */
#include "game/character/DontGoThroughThings.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"

static const bool dontGoThroughThingsType =
    ComponentTypes::Register<DontGoThroughThings>("DontGoThroughThings");

void DontGoThroughThings::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("layerMask", layerMask);
    visitor.Field("skinWidth", skinWidth);
}

void DontGoThroughThings::SetPrevPostion()
{
    if (Rigidbody* body = myRigidbody.Get())
        previousPosition = body->GetPosition();
}

void DontGoThroughThings::OnStart()
{
    myRigidbody = GetComponent<Rigidbody>();
    myCollider = GetComponent<Collider>();
    controller = GetComponent<AnimationController>();
    mask = layerMask.empty() ? Physics::AllLayers : LayerTable::Project().NamedMask(layerMask);
    if (Rigidbody* body = myRigidbody.Get())
        previousPosition = body->GetPosition() + offset;
    if (Collider* collider = myCollider.Get())
    {
        const Vector3 half = collider->GetBounds().extents;
        minimumExtent = Mathf::Min(Mathf::Min(half.x, half.y), half.z);
    }
    // With half extents 0.4, 0.9 and 0.3 the smallest is 0.3, and a skinWidth of 0.1 gives 0.27.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    previousTime = Time::CurrentTime();
}

void DontGoThroughThings::OnFixedUpdate()
{
    Rigidbody* body = myRigidbody.Get();
    if (!body)
        return;
    const float now = Time::CurrentTime();
    const AnimationController* driver = controller.Get();
    const bool onGround = driver && driver->AnimOnGround();
    if (!onGround && now - previousTime < minDeltaTime)
    {
        const Vector3 movement = body->GetPosition() + offset - previousPosition;
        const float distance = movement.Magnitude();
        RaycastHit hit;
        // The distance test comes first because the direction divides by it. A hit under his own
        // root is ignored, or his own colliders would stop him.
        if (distance > 0.0f && Physics::Raycast(previousPosition, movement / distance, hit, distance, mask) &&
            &hit.collider->GetGameObject().GetTransform().GetRoot() != &GetTransform().GetRoot())
        {
            if (hit.collider->IsTrigger())
            {
                if (Collider* own = myCollider.Get())
                    ComponentHooks::TriggerEnter(hit.collider->GetGameObject(), *own);
            }
            else
            {
                // The ray ran through the point offset above the body, so offset is taken off
                // again.
                body->SetPosition(hit.point - movement / distance * partialExtent - offset);
                body->SetVelocity(Vector3::ClampMagnitude(body->GetVelocity(), MaxSpeedAfterStop));
            }
        }
    }
    // Stored on skipped steps too, so the first step in the air measures only its own movement.
    previousTime = now;
    previousPosition = body->GetPosition() + offset;
}
