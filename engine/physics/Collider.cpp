/*
 * Ties a collider's life to the physics world: enabling checks the shape and adds it, disabling
 * removes it, and destruction is reported separately. Changes made in between are passed on only
 * while the collider has a world; otherwise they wait in the fields until it is next enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

void Collider::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("isTrigger", isTrigger);
    visitor.Field("material", material);
}

void Collider::SetTrigger(bool value)
{
    if (value == isTrigger)
        return;
    isTrigger = value;
    // A trigger stands in the world on its own; a solid collider joins its body's shape.
    if (world && native)
    {
        // Kept in a local so that AddCollider can still be reached if RemoveCollider clears this
        // collider's world pointer.
        PhysicsWorld& owner = *world;
        owner.RemoveCollider(*this);
        owner.AddCollider(*this);
    }
}

void Collider::SetMaterial(const PhysicMaterial& value)
{
    material = value;
    ShapeChanged();
}

// Starts at the collider's own object. A disabled body is passed over, so the search goes on to an
// enabled one further up.
Rigidbody* Collider::GetAttachedRigidbody() const
{
    for (const Transform* at = &GetTransform(); at; at = at->GetParent())
        for (Rigidbody* body : at->GetGameObject().GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

Bounds Collider::GetBounds() const
{
    return world ? world->ColliderBounds(*this) : Bounds();
}

void Collider::OnEnable()
{
    // Must come before AddCollider, or the world could build from values a document wrote
    // unchecked.
    CheckShape();
    PhysicsWorld::Of(*this).AddCollider(*this);
}

void Collider::OnDisable()
{
    if (world)
        world->RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    if (world)
        world->ColliderDestroyed(*this);
}

// Zero passes as a length; a radius of -1 with fallback 0.5 is logged and gives 0.5.
float Collider::CheckedLength(const char* field, float value, float fallback) const
{
    if (value >= 0.0f && std::isfinite(value)) // written this way round so that NaN fails too
        return value;
    Log::Error(ComponentTypes::NameOf(*this), " on '", GetName(), "': ", field, " ", value,
               " m is no length, using ", fallback, " m");
    return fallback;
}

void Collider::ShapeChanged()
{
    if (world)
        world->ColliderChanged(*this);
}
