/*
 * Makes a capsule available as a component type, described by centre, radius, end-to-end height
 * and an axis number. Setters correct a value, store it and then call ShapeChanged, in that order,
 * because the world may read the shape back through GetShape. Values arriving through Reflect skip
 * the setters and are corrected by CheckShape when the collider is enabled.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace
{
const bool capsuleColliderType = ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
} // namespace

void CapsuleCollider::Reflect(FieldVisitor& visitor)
{
    Collider::Reflect(visitor);
    visitor.Field("center", center);
    visitor.Field("radius", radius);
    visitor.Field("height", height);
    visitor.Field("direction", direction);
}

ColliderShape CapsuleCollider::GetShape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

void CapsuleCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value)
{
    radius = CheckedLength("radius", value, DefaultRadius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    height = CheckedLength("height", value, DefaultHeight);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value)
{
    direction = CheckedDirection(value);
    ShapeChanged();
}

void CapsuleCollider::CheckShape()
{
    radius = CheckedLength("radius", radius, DefaultRadius);
    height = CheckedLength("height", height, DefaultHeight);
    direction = CheckedDirection(direction);
}

// The direction is an axis index, so there is no nearest value to clamp to: 3 or -1 is logged and
// becomes 1, the y axis.
int CapsuleCollider::CheckedDirection(int value) const
{
    if (value >= 0 && value <= 2)
        return value;
    Log::Error("CapsuleCollider on '", GetName(), "': direction ", value, " is not 0, 1 or 2, using 1 (y)");
    return DefaultDirection;
}
