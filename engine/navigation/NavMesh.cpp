/*
 * Forwards both queries to the world of whichever NavMeshSystem is current at the time of the
 * call, so nothing is held between calls.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshSystem.h"

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask)
{
    return NavMeshSystem::Current().GetWorld().SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path)
{
    return NavMeshSystem::Current().GetWorld().CalculatePath(from, to, areaMask, path);
}
