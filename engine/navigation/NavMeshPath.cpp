/*
 * Resets a path to empty and invalid, leaving its meshVersion unchanged.
 */
#include "engine/navigation/NavMeshPath.h"

void NavMeshPath::ClearCorners()
{
    corners.clear();
    polygons.clear();
    status = NavMeshPathStatus::PathInvalid;
}
