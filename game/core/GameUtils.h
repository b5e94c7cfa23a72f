#pragma once

#include "engine/math/Vector3.h"

class Collider;
class Transform;

// Placement questions of the game.
class GameUtils
{
public:
    // The one copy lives in Utils; this name is kept for the callers that know it.
    static void CopyTransforms(const Transform& reference, Transform& subject);

    // Whether position lies inside the collider's world box in x and z, edges included; height is
    // ignored.
    static bool PointInColliderBounds2D(const Collider& collider, const Vector3& position);

    // Whether an object of objectSize standing at objectPos is on the navigation mesh (any area): a
    // mesh point within max(size.x, size.z) whose offset from objectPos is below size.x across,
    // below size.z along and at most size.y in height. False when the run has no baked mesh.
    static bool IsObjectOnNavMesh(const Vector3& objectPos, const Vector3& objectSize);
};
