/*
 * Makes a box available as a component type: its fields are read and written by name, and GetShape
 * packs them into the description the world builds from. Reflect writes the fields without the
 * setters' check, so CheckShape repeats it before the collider joins the world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace
{
const bool boxColliderType = ComponentTypes::Register<BoxCollider>("BoxCollider");
} // namespace

void BoxCollider::Reflect(FieldVisitor& visitor)
{
    Collider::Reflect(visitor);
    visitor.Field("center", center);
    visitor.Field("size", size);
}

ColliderShape BoxCollider::GetShape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

void BoxCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value)
{
    size = CheckedSize(value);
    ShapeChanged();
}

void BoxCollider::CheckShape()
{
    size = CheckedSize(size);
}

// Each axis is judged alone: (-2, 3, 4) logs "size x" and becomes (1, 3, 4).
Vector3 BoxCollider::CheckedSize(const Vector3& value) const
{
    return {CheckedLength("size x", value.x, 1.0f), CheckedLength("size y", value.y, 1.0f),
            CheckedLength("size z", value.z, 1.0f)};
}
