/*
 * Gathers a frame's draw items and lines. SetOwner comes before a renderer's AddMesh calls,
 * because each item is stored with the owner current at that moment. Items hold pointers to mesh
 * and material, so both must outlive the collected frame.
 */
#include "engine/render/RenderCollector.h"

#include "engine/render/Mesh.h"
#include <cmath>

void RenderCollector::Clear()
{
    items.clear();
    owners.clear();
    lines.clear();
    owner = nullptr;
}

void RenderCollector::AddMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model, int layer,
                              bool castsShadows, const Color& tint)
{
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.model = model;
    item.worldBounds = WorldBounds(mesh.GetBounds(), model);
    item.tint = tint;
    item.layer = layer;
    item.castsShadows = castsShadows;
    items.push_back(item);
    // Pushed in step with items, since GetOwner finds the owner by the item's position.
    owners.push_back(owner);
}

Bounds RenderCollector::WorldBounds(const Bounds& local, const Matrix4x4& model)
{
    // Each world axis reaches as far as the absolute matrix carries the local extents (Arvo's method).
    const Vector3 centre = model.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(model(row, 0)) * local.extents.x +
                       std::fabs(model(row, 1)) * local.extents.y +
                       std::fabs(model(row, 2)) * local.extents.z;
    // Bounds takes a full size, hence the doubling. A unit-extent box turned 45 degrees about y
    // reaches 0.707 + 0.707 = 1.414 along x.
    return Bounds(centre, extents * 2.0f);
}
