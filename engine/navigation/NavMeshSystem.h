#pragma once

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshWorld.h"

#include <vector>

class Component;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

// The run's navigation: one mesh (the runtime's NavMeshWorld service, which queries may also reach
// directly) with its carving obstacles and the agents that plan on it. A runtime service. Once a
// frame, at its start, obstacles that moved carve anew, the mesh takes the carves, and every enabled
// agent reads its object's position and refreshes its steering, so game code sees up-to-date
// steering in every step and frame hook.
class NavMeshSystem
{
public:
    explicit NavMeshSystem(Runtime& runtime);
    ~NavMeshSystem();
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    static NavMeshSystem& Of(const Component& component);
    static NavMeshSystem& Current();

    NavMeshWorld& GetWorld() { return world; }
    // Bakes from every static, solid collider of the loaded scenes (see NavMeshSources).
    bool BakeFromScene(const NavMeshBuildSettings& settings);

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void Add(NavMeshObstacle& obstacle);
    void Remove(NavMeshObstacle& obstacle);
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface); // the last one clears the mesh

private:
    void Update();

    Runtime& runtime;
    Runtime::PhaseHandle phase;
    NavMeshWorld& world;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<NavMeshSurface*> surfaces;
};
