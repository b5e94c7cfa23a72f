#pragma once

#include "engine/math/Vector3.h"

// The answer of a point query on the mesh.
struct NavMeshHit
{
    Vector3 position;      // the point found on the mesh
    float distance = 0.0f; // from the queried point, metres
    int mask = 0;          // area mask bit of the polygon there (1 << area)
    bool hit = false;
};
