#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

#include <memory>
#include <vector>

struct NavMeshData;

// Recast's bake: sources to a Detour mesh. A tiled bake goes through the tile cache, so box obstacles
// can carve it later; tileSize 0 bakes one tile over the whole extent, with no carving. Bad sources
// are logged and left out; nothing walkable gives null, logged.
class NavMeshBaker
{
public:
    static std::unique_ptr<NavMeshData> Bake(const std::vector<NavMeshBuildSource>& sources,
                                             const NavMeshBuildSettings& settings);
};
