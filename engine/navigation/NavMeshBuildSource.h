#pragma once

#include "engine/math/Vector3.h"

#include <array>
#include <vector>

// One piece of static geometry fed to the bake, in world space, with the area it makes.
struct NavMeshBuildSource
{
    std::vector<Vector3> vertices;
    std::vector<int> indices; // three per triangle
    int area = 0;             // NavMeshAreas index
    // A closed solid (a box): nothing inside it is walkable, not even ground running under it.
    bool solid = false;

    // An axis-aligned box, the common case: blocks, buildings, ground slabs.
    static NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area);
    // A box given by its eight corners in the order of the bits (x, y, z) of the corner index,
    // 0 the lowest corner: how a rotated box collider hands over its world pose.
    static NavMeshBuildSource BoxFromCorners(const std::array<Vector3, 8>& corners, int area);
    // The corners of an axis-aligned box in that order.
    static std::array<Vector3, 8> BoxCorners(const Vector3& center, const Vector3& size);
};
