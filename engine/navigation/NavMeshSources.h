#pragma once

#include "engine/navigation/NavMeshBuildSource.h"

#include <vector>

class Collider;
class Runtime;

// What the bake is made from: every enabled, solid (not trigger) collider of the loaded scenes that
// belongs to no rigid body, in world space, with the area of its nearest NavMeshArea marker. Boxes go
// as solid boxes; spheres and capsules as the solid boxes around them; meshes as their triangles.
class NavMeshSources
{
public:
    static std::vector<NavMeshBuildSource> Collect(const Runtime& runtime);
    static bool IsSource(const Collider& collider);
    static NavMeshBuildSource FromCollider(const Collider& collider);
};
