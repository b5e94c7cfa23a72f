/*
 * Turns a world-to-clip matrix into six planes and rejects boxes that lie wholly behind one of
 * them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

Frustum::Frustum(const Matrix4x4& m)
{
    // Each plane is the fourth row of the clip matrix plus or minus another row (Gribb and Hartmann).
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vector4 w = row(3);
    const Vector4 sides[6] = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (int i = 0; i < 6; ++i)
    {
        const Vector3 normal(sides[i].x, sides[i].y, sides[i].z);
        const float length = normal.Magnitude();
        // Unit normals make plane distances true world distances; a zero normal is kept as it is
        // to avoid dividing by zero.
        planes[i] = length > 0.0f ? Plane(normal / length, sides[i].w / length) : Plane(normal, sides[i].w);
    }
}

bool Frustum::Intersects(const Bounds& box) const
{
    return TestPlanesAABB(planes, box);
}

bool Frustum::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box)
{
    const Vector3 centre = box.center;
    const Vector3 extents = box.extents;
    for (const Plane& plane : planes)
    {
        const Vector3& n = plane.normal;
        // How far the box extends along the normal: extents (1, 2, 3) against (0, 1, 0) give 2.
        const float reach =
            extents.x * std::fabs(n.x) + extents.y * std::fabs(n.y) + extents.z * std::fabs(n.z);
        if (plane.GetDistanceToPoint(centre) + reach < 0.0f)
            return false;
    }
    return true;
}
