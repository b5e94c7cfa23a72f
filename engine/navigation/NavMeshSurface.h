#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

// A scene's navigation bake: its settings (the agent the mesh is made for and the grid), baked from
// the static colliders once the scene's creation pass is over, so geometry made by builder
// components in their OnCreate is part of it. BuildNavMesh bakes again on demand. When the last
// surface goes (its scene unloaded), the mesh goes with it: agents never walk a level that left.
class NavMeshSurface : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const NavMeshBuildSettings& GetSettings() const { return settings; }
    void SetSettings(const NavMeshBuildSettings& value) { settings = value; }
    bool BuildNavMesh();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    NavMeshBuildSettings settings;
};
