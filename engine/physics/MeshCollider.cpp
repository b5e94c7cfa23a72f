/*
 * Holds a triangle mesh and hands it to the physics side as a shape description, announcing each
 * change made through its setters with ShapeChanged().
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace
{
const bool meshColliderType = ComponentTypes::Register<MeshCollider>("MeshCollider");
} // namespace

void MeshCollider::Reflect(FieldVisitor& visitor)
{
    Collider::Reflect(visitor);
    visitor.Field("vertices", vertices);
    visitor.Field("triangles", triangles);
    visitor.Field("convex", convex);
}

ColliderShape MeshCollider::GetShape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    // Points at this collider's own lists instead of copying them, so the shape must not outlive
    // the collider.
    shape.vertices = &vertices;
    shape.triangles = &triangles;
    shape.convex = convex;
    return shape;
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles)
{
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Announced only once both lists are in place, because the indices refer to the new vertices.
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value)
{
    convex = value;
    ShapeChanged();
}
