#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>

// A baked mesh and everything Detour needs to keep it alive: the mesh, the tile cache of a tiled
// bake (it rebuilds tiles when obstacles carve) and the helpers the tile cache points to.
// Only the navigation code sees this; others use NavMeshWorld.
struct NavMeshData
{
    NavMeshData() = default;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtTileCache* tileCache = nullptr; // null for a single-tile bake
    std::unique_ptr<dtTileCacheAlloc> allocator;
    std::unique_ptr<dtTileCacheCompressor> compressor;
    std::unique_ptr<dtTileCacheMeshProcess> meshProcess;
};

// Recast marks unwalkable cells with area 0, so area index i travels through the bake as i + 1.
// Back in Detour a polygon's area is the index again and its flags hold the index's mask bit,
// which is how an area mask becomes a query filter.
constexpr unsigned char RecastAreaOf(int area)
{
    return static_cast<unsigned char>(area + 1);
}
