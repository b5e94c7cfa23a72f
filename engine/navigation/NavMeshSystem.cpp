/*
 * Holds the registered agents, obstacles and surfaces as plain pointers it does not own, so each
 * must be removed before it is destroyed. The phase added in the constructor runs Update:
 * obstacles pass on their moves first, the world then carves them, and agents step last, on the
 * mesh that results. A bake feeds the collected sources to the same world.
 */
#include "engine/navigation/NavMeshSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSources.h"

#include <algorithm>

NavMeshSystem::NavMeshSystem(Runtime& runtime) : runtime(runtime), world(runtime.GetService<NavMeshWorld>())
{
    phase = runtime.AddPhase(FrameSlot::NavigationSteering, "NavMeshSystem", [this] { Update(); });
}

NavMeshSystem::~NavMeshSystem()
{
    // The phase's callback captured this object, so it must go first.
    runtime.RemovePhase(phase);
}

NavMeshSystem& NavMeshSystem::Of(const Component& component)
{
    return component.GetGameObject().GetScene().GetRuntime().GetService<NavMeshSystem>();
}

NavMeshSystem& NavMeshSystem::Current()
{
    return Runtime::Current().GetService<NavMeshSystem>();
}

bool NavMeshSystem::BakeFromScene(const NavMeshBuildSettings& settings)
{
    bool baked = world.Bake(NavMeshSources::Collect(runtime), settings);
    for (NavMeshAgent* agent : agents)
        agent->Step(0.0f); // on the new mesh at once, not from the next frame
    return baked;
}

void NavMeshSystem::Add(NavMeshAgent& agent)
{
    // A second Add is ignored; otherwise the agent would step twice a frame.
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end())
        agents.push_back(&agent);
}

void NavMeshSystem::Remove(NavMeshAgent& agent)
{
    std::erase(agents, &agent);
}

void NavMeshSystem::Add(NavMeshObstacle& obstacle)
{
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) == obstacles.end())
        obstacles.push_back(&obstacle);
}

void NavMeshSystem::Remove(NavMeshObstacle& obstacle)
{
    std::erase(obstacles, &obstacle);
}

void NavMeshSystem::Add(NavMeshSurface& surface)
{
    if (std::find(surfaces.begin(), surfaces.end(), &surface) == surfaces.end())
        surfaces.push_back(&surface);
}

void NavMeshSystem::Remove(NavMeshSurface& surface)
{
    std::erase(surfaces, &surface);
    // Without a mesh, Clear would only raise the version and make held paths count as outdated.
    if (surfaces.empty() && world.IsBaked())
        world.Clear();
}

void NavMeshSystem::Update()
{
    for (NavMeshObstacle* obstacle : obstacles)
        obstacle->FollowObject();
    world.Update();
    for (NavMeshAgent* agent : agents)
        agent->Step(runtime.GetTime().deltaTime);
}
