#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

enum class NavMeshPathStatus
{
    PathComplete, // reaches the target
    PathPartial,  // ends at the reachable point nearest the target
    PathInvalid,  // no path
};

// A planned path: the corners to walk through and the polygons it crosses (kept so an agent can
// take the path over and the area along it can be sampled). Valid until the mesh changes.
class NavMeshPath
{
public:
    const std::vector<Vector3>& GetCorners() const { return corners; }
    NavMeshPathStatus GetStatus() const { return status; }
    void ClearCorners();

private:
    friend class NavMeshWorld;

    std::vector<Vector3> corners;
    std::vector<uint32_t> polygons; // Detour polygon references, start to end
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    uint64_t meshVersion = 0; // of the world that planned it
};
