/*
 * Answers through the hit collider, so a miss, whose collider is null, gives a null object, null
 * transform and false.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

GameObject* RaycastHit::GetGameObject() const
{
    return collider ? &collider->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const
{
    return collider ? &collider->GetTransform() : nullptr;
}

bool RaycastHit::IsTrigger() const
{
    return collider && collider->IsTrigger();
}
