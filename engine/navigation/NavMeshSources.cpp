/*
 * Gathers the scene's static colliders and converts each to world-space geometry for the bake. A
 * collider first passes the source test, then its area is looked up and its shape takes one of two
 * routes: meshes keep their own triangles, while other shapes are reduced to a local box whose
 * corners are transformed. Nothing is cached, so each call reflects the scene as it is then.
 */
#include "engine/navigation/NavMeshSources.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/physics/Collider.h"

#include <array>

namespace
{
// The local box a shape fills, as centre and size before the object's scale.
void LocalBox(const ColliderShape& shape, Vector3& center, Vector3& size)
{
    center = shape.center;
    switch (shape.kind)
    {
    case ColliderShape::Kind::Box:
        size = shape.size;
        break;
    case ColliderShape::Kind::Sphere:
        size = Vector3::One * (shape.radius * 2.0f);
        break;
    default: // a capsule: its length along its axis, the diameter across
        size = Vector3::One * (shape.radius * 2.0f);
        // A capsule is never shorter than its diameter: radius 0.5 with height 0.6 gives length 1,
        // a cube around a sphere.
        float length = shape.height > size.x ? shape.height : size.x;
        if (shape.direction == 0)
            size.x = length;
        else if (shape.direction == 2)
            size.z = length;
        else
            size.y = length;
        break;
    }
}

NavMeshBuildSource FromBox(const Transform& transform, const ColliderShape& shape, int area)
{
    Vector3 center;
    Vector3 size;
    LocalBox(shape, center, size);
    std::array<Vector3, 8> corners = NavMeshBuildSource::BoxCorners(center, size);
    // Transforming the corners rather than centre and size keeps the object's full rotation. Their
    // order must not change, since the box triangles index into it.
    for (Vector3& corner : corners)
        corner = transform.TransformPoint(corner);
    return NavMeshBuildSource::BoxFromCorners(corners, area);
}

NavMeshBuildSource FromMesh(const Transform& transform, const ColliderShape& shape, int area)
{
    NavMeshBuildSource source;
    source.area = area;
    // Without both arrays the result has an area but no geometry, and Collect still adds it to the
    // list.
    if (!shape.vertices || !shape.triangles)
        return source;
    source.vertices.reserve(shape.vertices->size());
    for (const Vector3& vertex : *shape.vertices)
        source.vertices.push_back(transform.TransformPoint(vertex));
    // Vertices were copied one for one in order, so the indices hold unchanged. The source's solid
    // flag stays false, unlike a box's.
    source.indices = *shape.triangles;
    return source;
}
} // namespace

std::vector<NavMeshBuildSource> NavMeshSources::Collect(const Runtime& runtime)
{
    std::vector<NavMeshBuildSource> sources;
    for (Collider* collider : runtime.FindObjectsOfType<Collider>())
        if (IsSource(*collider))
            sources.push_back(FromCollider(*collider));
    return sources;
}

// Colliders attached to a rigid body are left out because they can move after the bake.
bool NavMeshSources::IsSource(const Collider& collider)
{
    return collider.IsActiveAndEnabled() && !collider.IsTrigger() &&
           collider.GetAttachedRigidbody() == nullptr;
}

NavMeshBuildSource NavMeshSources::FromCollider(const Collider& collider)
{
    // A marker on a parent covers the colliders beneath it; with no marker found the area is
    // Walkable.
    const NavMeshArea* marker = collider.GetComponentInParent<NavMeshArea>();
    int area = marker ? marker->GetAreaIndex() : NavMeshAreas::Walkable;
    ColliderShape shape = collider.GetShape();
    if (shape.kind == ColliderShape::Kind::Mesh)
        return FromMesh(collider.GetTransform(), shape, area);
    return FromBox(collider.GetTransform(), shape, area);
}
