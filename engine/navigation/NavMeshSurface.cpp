/*
 * Holds the bake settings as a component and asks the navigation system to bake the scene with
 * them. It registers with that system while enabled and bakes on start; BuildNavMesh can be called
 * again later to bake with the current settings.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSystem.h"

// The variable exists so that registration runs during static initialisation.
static const bool navMeshSurfaceType = ComponentTypes::Register<NavMeshSurface>("NavMeshSurface");

void NavMeshSurface::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // The settings are listed one by one, so a new member of NavMeshBuildSettings stays hidden
    // from visitors until it is added here.
    visitor.Field("agentRadius", settings.agentRadius);
    visitor.Field("agentHeight", settings.agentHeight);
    visitor.Field("agentSlope", settings.agentSlope);
    visitor.Field("agentClimb", settings.agentClimb);
    visitor.Field("cellSize", settings.cellSize);
    visitor.Field("cellHeight", settings.cellHeight);
    visitor.Field("tileSize", settings.tileSize);
    visitor.Field("minRegionArea", settings.minRegionArea);
    visitor.Field("maxObstacles", settings.maxObstacles);
}

bool NavMeshSurface::BuildNavMesh()
{
    return NavMeshSystem::Of(*this).BakeFromScene(settings);
}

void NavMeshSurface::OnEnable()
{
    NavMeshSystem::Of(*this).Add(*this);
}

void NavMeshSurface::OnStart()
{
    BuildNavMesh();
}

void NavMeshSurface::OnDisable()
{
    NavMeshSystem::Of(*this).Remove(*this);
}
