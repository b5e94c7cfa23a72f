/*
 * Tells whether a position lies within a collider's bounds seen from above and whether an object
 * stands on the navigation mesh; copying transforms is passed on to Utils.
 */
#include "game/core/GameUtils.h"

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>

void GameUtils::CopyTransforms(const Transform& reference, Transform& subject)
{
    Utils::CopyTransforms(reference, subject);
}

bool GameUtils::PointInColliderBounds2D(const Collider& collider, const Vector3& position)
{
    Bounds bounds = collider.GetBounds();
    Vector3 min = bounds.Min();
    Vector3 max = bounds.Max();
    // Height plays no part, and a point right on the edge counts as inside.
    return position.x >= min.x && position.x <= max.x && position.z >= min.z && position.z <= max.z;
}

bool GameUtils::IsObjectOnNavMesh(const Vector3& objectPos, const Vector3& objectSize)
{
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(objectPos, hit, std::max(objectSize.x, objectSize.z), NavMesh::AllAreas))
        return false;
    Vector3 offset = hit.position - objectPos;
    // The search reaches as far as the larger side, so each axis is checked against its own size:
    // for a size of (1, 2, 4) a hit 3 away along x is found but refused. The x and z limits are
    // strict, so a size of 0 there never passes.
    return std::fabs(offset.x) < objectSize.x && std::fabs(offset.z) < objectSize.z &&
           std::fabs(offset.y) <= objectSize.y;
}
