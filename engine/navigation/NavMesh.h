#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

#include <string>

// The game's questions to the current run's navigation mesh (NavMeshSystem's world):
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(point, hit, 2.0f, NavMesh::AllAreas)) ...
class NavMesh
{
public:
    static constexpr int AllAreas = NavMeshAreas::AllAreas;

    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    static int GetAreaFromName(const std::string& name) { return NavMeshAreas::GetAreaFromName(name); }
};
