/*
 * Exposes a sphere's centre and radius to a FieldVisitor, describes them as a ColliderShape, and
 * reports changes made through the setters with ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace
{
const bool sphereColliderType = ComponentTypes::Register<SphereCollider>("SphereCollider");
} // namespace

void SphereCollider::Reflect(FieldVisitor& visitor)
{
    Collider::Reflect(visitor);
    visitor.Field("center", center);
    visitor.Field("radius", radius);
}

ColliderShape SphereCollider::GetShape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

void SphereCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value)
{
    radius = CheckedLength("radius", value, DefaultRadius);
    ShapeChanged();
}

void SphereCollider::CheckShape()
{
    // Reflect hands radius to the visitor directly, bypassing SetRadius, so the stored value gets
    // the same check here.
    radius = CheckedLength("radius", radius, DefaultRadius);
}
