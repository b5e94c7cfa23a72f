#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>

// The six planes of a view, in world space with their normals pointing inward, in the order left, right,
// bottom, top, near, far. Built from a world-to-clip matrix, so the far plane is the camera's far clip.
class Frustum
{
public:
    explicit Frustum(const Matrix4x4& worldToClip);

    const std::array<Plane, 6>& GetPlanes() const { return planes; }
    // True when any part of the box may be inside: a box outside one plane is out. Conservative near the
    // frustum's edges (a box beside a corner can pass), never the other way.
    bool Intersects(const Bounds& box) const;
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box);

private:
    std::array<Plane, 6> planes;
};
