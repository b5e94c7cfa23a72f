/*
 * Turns a box into the eight corners and twelve triangles that the bake takes. An axis-aligned box
 * gets its corners from centre and size, then goes the same way as a box whose corners the caller
 * has already posed, so both rely on one corner order.
 */
#include "engine/navigation/NavMeshBuildSource.h"

namespace
{
// Two triangles per face, corners numbered by their (x, y, z) bits.
constexpr int BoxTriangles[36] = {
    0, 1, 3, 0, 3, 2, // -z
    4, 6, 7, 4, 7, 5, // +z
    0, 4, 5, 0, 5, 1, // -y
    2, 3, 7, 2, 7, 6, // +y
    0, 2, 6, 0, 6, 4, // -x
    1, 5, 7, 1, 7, 3, // +x
};
} // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size, int area)
{
    return BoxFromCorners(BoxCorners(center, size), area);
}

std::array<Vector3, 8> NavMeshBuildSource::BoxCorners(const Vector3& center, const Vector3& size)
{
    std::array<Vector3, 8> corners;
    // Bit 0 picks the x side, bit 1 y and bit 2 z, matching BoxTriangles. Corner 5 (binary 101) of
    // a size 2 cube at the origin is (1, -1, 1).
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] = Vector3(center.x + size.x * ((corner & 1) ? 0.5f : -0.5f),
                                  center.y + size.y * ((corner & 2) ? 0.5f : -0.5f),
                                  center.z + size.z * ((corner & 4) ? 0.5f : -0.5f));
    return corners;
}

NavMeshBuildSource NavMeshBuildSource::BoxFromCorners(const std::array<Vector3, 8>& corners, int area)
{
    NavMeshBuildSource source;
    source.vertices.assign(corners.begin(), corners.end());
    source.indices.assign(std::begin(BoxTriangles), std::end(BoxTriangles));
    source.area = area;
    source.solid = true;
    return source;
}
