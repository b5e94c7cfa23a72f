/*
 * Reaches the other collider's object and transform, giving null when the collision has no
 * collider.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

GameObject* Collision::GetGameObject() const
{
    return collider ? &collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const
{
    return collider ? &collider->GetTransform() : nullptr;
}
