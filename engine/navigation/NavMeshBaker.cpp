/*
 * Bakes triangle sources into a Detour mesh. Bake checks the settings, Gather merges the usable
 * sources into one Geometry, and tileSize picks the path: TiledBake for a grid of tile-cache
 * layers, BakeSingleTile for one mesh without a tile cache. Both go through BaseConfig and
 * Rasterize, so they filter and erode ground alike, and both end with ToDetourArea giving polygons
 * their area and flags. In the tiled path each worker fills only its own TileBuild; the layers
 * enter the tile cache and the mesh afterwards, on the calling thread.
 */
#include "engine/navigation/NavMeshBaker.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A budget for the grid as a whole, not a limit per tile: one tile may have nine layers if others
// have fewer.
constexpr int ExpectedLayersPerTile = 4; // ground, roofs, the odd bridge
// Detour's own limit on the vertices of a polygon, so this can't be raised here alone.
constexpr int MaxVertsPerPoly = 6;
constexpr int MaxTileSize = 255;  // a tile-cache layer counts its cells in a byte
constexpr int ReferenceBits = 22; // tile and polygon bits of a 32-bit reference; the salt needs 10
// With 14 bits for tiles, 8 of the 22 are left for polygons: 256 in each tile.
constexpr int MaxTileBits = 14;
constexpr float MaxSimplificationError = 1.3f; // cells
constexpr float MaxEdgeLength = 12.0f;         // metres
constexpr float MergeRegionArea = 20.0f;       // square metres
constexpr float DetailSampleCells = 6.0f;
constexpr unsigned MaxBakeThreads =
    8; // tiles rasterise independently; past this, memory grows faster than speed

// Deletes through Recast's own free function, as its objects come from its allocator. The function
// is a template argument, so the deleter holds no data.
template <typename T, void (*Free)(T*)> struct Freer
{
    void operator()(T* pointer) const { Free(pointer); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSet =
    std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast reports its own failures through the context; they belong in our log. Tiles are rasterised
// on worker threads, so the context keeps them until the bake logs them from its own thread.
class BakeContext : public rcContext
{
public:
    // Call it only once no worker uses this context, as the list has no lock. Clearing the list
    // keeps a second call from logging the same errors again.
    void Flush()
    {
        for (const std::string& message : errors)
            Log::Error("NavMeshBaker: Recast: ", message);
        errors.clear();
    }

protected:
    // Keeps errors and drops progress and warnings. The text is copied because Recast formats it
    // in a buffer that is gone after the call.
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        if (category == RC_LOG_ERROR)
            errors.emplace_back(message, static_cast<size_t>(length));
    }

private:
    std::vector<std::string> errors;
};

// Tiles are kept as they are: they are small, and the time goes into rebuilding, not storing.
class StoredTileCompressor : public dtTileCacheCompressor
{
public:
    // Detour sizes the output buffer from this answer, and a stored tile needs its full size;
    // anything less would make compress refuse it.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    // Workers call this at the same time on one shared compressor, which works because the class
    // has no fields. Keep it that way, or give each worker its own.
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override
    {
        // Tested before the copy, so a refusal writes neither the buffer nor the size.
        if (bufferSize > maxCompressedSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override
    {
        if (compressedSize > maxBufferSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Rewrites one polygon's area in place, from Recast's numbering, where 0 means unwalkable, to the
// table's index one below it, and sets that index's flag bit. Area 4 becomes index 3 (Water) with
// flags 8. Area 0 gives index -1, which is not valid, so it ends as area 0 with no flags, and no
// include mask of a query filter matches it. Run it once per polygon: a second pass would shift
// the area again.
void ToDetourArea(unsigned char& area, unsigned short& flags)
{
    int index = area - 1;
    bool known = NavMeshAreas::IsValid(index);
    area = static_cast<unsigned char>(known ? index : 0);
    flags = static_cast<unsigned short>(known ? 1u << index : 0u);
}

// Runs on every tile the tile cache builds, at bake time and after each carve.
class AreaFlagsProcess : public dtTileCacheMeshProcess
{
public:
    // Detour calls this after the tile's polygons are made and before they are packed into mesh
    // data, so areas and flags must be final when it returns.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override
    {
        for (int poly = 0; poly < params->polyCount; ++poly)
            ToDetourArea(polyAreas[poly], polyFlags[poly]);
    }
};

// The inside of a solid source: its footprint and height span. Recast rasterises surfaces only, so
// without this the ground under a building would be an enclosed walkable pocket.
struct SolidVolume
{
    float footprint[12]; // four corners, x y z each, in order around
    // The height span covers all the vertices, not only the footprint's corners.
    float minY;
    float maxY;
    // The box around all the vertices; its x and z let ClearInsides skip a solid that does not
    // reach the tile.
    float bmin[3];
    float bmax[3];
};

// All sources merged into one mesh. Triangle i is the three indices from triangles[i * 3] and the
// area areas[i], so the two lists must grow together. The box stays at zero when there are no
// vertices.
struct Geometry
{
    std::vector<float> vertices;      // x, y, z
    std::vector<int> triangles;       // three vertex indices each
    std::vector<unsigned char> areas; // Recast area per triangle
    std::vector<SolidVolume> solids;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
};

// Rejects a source as a whole at its first bad value, so the code after it can index vertices
// without checks. A source with no indices passes and adds no triangles.
bool IsUsable(const NavMeshBuildSource& source, size_t number)
{
    if (source.indices.size() % 3 != 0)
    {
        Log::Error("NavMeshBaker: source ", number, " has ", source.indices.size(),
                   " indices, not whole triangles; left out of the bake");
        return false;
    }
    for (int index : source.indices)
        if (index < 0 || index >= static_cast<int>(source.vertices.size()))
        {
            Log::Error("NavMeshBaker: source ", number, " refers to vertex ", index, " of ",
                       source.vertices.size(), "; left out of the bake");
            return false;
        }
    // One NaN or infinite coordinate would spoil the bounds of the whole bake, and the grid size
    // is worked out from those.
    for (const Vector3& vertex : source.vertices)
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z))
        {
            Log::Error("NavMeshBaker: source ", number,
                       " has a vertex that is not a finite number; left out of the bake");
            return false;
        }
    return true;
}

// Every triangle keeps its source's area where an agent can stand on it; steep faces and
// not-walkable sources still rasterise, as solid ground that blocks.
unsigned char TriangleArea(const float* a, const float* b, const float* c, int area, float minNormalY)
{
    if (area == NavMeshAreas::NotWalkable)
        return RC_NULL_AREA;
    // The cross product of two edges gives the face normal; only the size of its y part matters
    // below, not its sign.
    float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float normal[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                       e0[0] * e1[1] - e0[1] * e1[0]};
    // The normal is not unit length, so the limit is multiplied by the length instead of dividing
    // by it, and a triangle with no area is turned away first. For a 60 degree slope minNormalY is
    // 0.5: a normal of (0, 3, 4) has length 5, and 3 is at least 2.5, so the face is walkable.
    float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    // Either winding: a face seen from below lies under its own solid, so it never becomes floor.
    bool walkable = length > 0.0f && std::fabs(normal[1]) >= minNormalY * length;
    return walkable ? RecastAreaOf(area) : RC_NULL_AREA;
}

// Needs the eight vertices of a box whose index bits choose the side: bit 0 for x, bit 1 for y,
// bit 2 for z. Corner 5 is then (x1, y0, z1). Gather checks the count; the order is up to whoever
// fills the source.
SolidVolume VolumeOf(const NavMeshBuildSource& source)
{
    SolidVolume volume{};
    // The corners with y bit 0, taken around: (x0 z0), (x1 z0), (x1 z1), (x0 z1).
    constexpr int Around[4] = {0, 1, 5, 4};
    // The polygon test needs an outline that does not cross itself. Taking the corners as 0, 1, 4,
    // 5 would give a bow tie and miss part of the inside.
    for (int i = 0; i < 4; ++i)
    {
        const Vector3& corner = source.vertices[static_cast<size_t>(Around[i])];
        volume.footprint[i * 3] = corner.x;
        volume.footprint[i * 3 + 1] = corner.y;
        volume.footprint[i * 3 + 2] = corner.z;
    }
    // Starts from the first corner, a real point of the solid; starting from zeros would stretch
    // the box to the origin.
    rcVcopy(volume.bmin, volume.footprint);
    rcVcopy(volume.bmax, volume.footprint);
    for (const Vector3& vertex : source.vertices)
    {
        float at[3] = {vertex.x, vertex.y, vertex.z};
        rcVmin(volume.bmin, at);
        rcVmax(volume.bmax, at);
    }
    volume.minY = volume.bmin[1];
    volume.maxY = volume.bmax[1];
    return volume;
}

// Appends each usable source to one shared mesh and decides the area of each triangle on the way.
// A bad source is skipped and the rest still bake. The number in the messages is the source's
// position in the caller's list.
Geometry Gather(const std::vector<NavMeshBuildSource>& sources, float slope)
{
    Geometry geometry;
    // A face is walkable when its unit normal's y is at least the cosine of the slope limit: 60
    // degrees gives 0.5.
    float minNormalY = std::cos(slope * 3.14159265f / 180.0f);
    for (size_t number = 0; number < sources.size(); ++number)
    {
        const NavMeshBuildSource& source = sources[number];
        if (!IsUsable(source, number))
            continue;
        int area = source.area;
        if (!NavMeshAreas::IsValid(area))
        {
            Log::Error("NavMeshBaker: source ", number, " has area ", area,
                       ", not in the area table; baked as Walkable");
            area = NavMeshAreas::Walkable;
        }
        // The inside is recorded whatever the source's area is, since it is blocked either way.
        if (source.solid && source.vertices.size() == 8)
            geometry.solids.push_back(VolumeOf(source));
        // Source indices count from the source's own first vertex. If 8 vertices are already in,
        // this source's index 2 becomes 10. It must be read before the vertices are appended.
        int base = static_cast<int>(geometry.vertices.size() / 3);
        for (const Vector3& vertex : source.vertices)
            geometry.vertices.insert(geometry.vertices.end(), {vertex.x, vertex.y, vertex.z});
        for (size_t i = 0; i < source.indices.size(); i += 3)
        {
            int corners[3] = {base + source.indices[i], base + source.indices[i + 1],
                              base + source.indices[i + 2]};
            geometry.triangles.insert(geometry.triangles.end(), corners, corners + 3);
            // Taken after this source's vertices went in, because appending may move the array.
            const float* v = geometry.vertices.data();
            geometry.areas.push_back(
                TriangleArea(v + corners[0] * 3, v + corners[1] * 3, v + corners[2] * 3, area, minNormalY));
        }
    }
    // rcCalcBounds reads the first vertex without looking at the count, so an empty list must not
    // reach it. Vertices that no triangle uses still widen the box.
    if (!geometry.vertices.empty())
        rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), geometry.bmin,
                     geometry.bmax);
    return geometry;
}

// False for an empty geometry too, so Bake stops there and the later stages have at least one
// triangle to work with.
bool HasWalkableTriangle(const Geometry& geometry)
{
    return std::any_of(geometry.areas.begin(), geometry.areas.end(),
                       [](unsigned char a) { return a != RC_NULL_AREA; });
}

// Turns metres into whole cells, rounding against the agent: height and radius up, climb down.
// With cells 0.25 high, a height of 1.9 is 7.6 and becomes 8, and a climb of 0.4 is 1.6 and
// becomes 1. Areas divide by the cell's area, so 20 square metres at a cell size of 0.5 are 80
// cells. The box and the grid size stay zero for the caller to fill in.
rcConfig BaseConfig(const NavMeshBuildSettings& settings)
{
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(MaxEdgeLength / config.cs);
    config.maxSimplificationError = MaxSimplificationError;
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = static_cast<int>(MergeRegionArea / (config.cs * config.cs));
    config.maxVertsPerPoly = MaxVertsPerPoly;
    // The two detail values are world units, unlike the cell counts above.
    config.detailSampleDist = config.cs * DetailSampleCells;
    config.detailSampleMaxError = config.ch;
    return config;
}

// Unwalkable: floor inside a solid, from a step below its base up to just under its top (the top
// itself stays walkable: a roof, a crate to stand on).
void ClearInsides(rcContext& context, const rcConfig& config, const Geometry& geometry,
                  rcCompactHeightfield& compact)
{
    // With cells 0.2 high and a climb of 2 cells, a solid from 0 to 3 is cleared from -0.4 to 2.6,
    // so the floor at its base goes and the roof at 3 stays.
    float below = config.walkableClimb * config.ch;
    float underTop = 2.0f * config.ch;
    // Only solids whose box meets this grid on x and z are marked; the height does not matter for
    // the test.
    for (const SolidVolume& volume : geometry.solids)
        if (volume.bmax[0] >= config.bmin[0] && volume.bmin[0] <= config.bmax[0] &&
            volume.bmax[2] >= config.bmin[2] && volume.bmin[2] <= config.bmax[2])
            rcMarkConvexPolyArea(&context, volume.footprint, 4, volume.minY - below, volume.maxY - underTop,
                                 RC_NULL_AREA, compact);
}

// The cells of the config's box, filtered and eroded by the agent's radius; null when Recast fails.
CompactHeightfield Rasterize(rcContext& context, const rcConfig& config, const Geometry& geometry,
                             const std::vector<int>& triangles)
{
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch))
        return nullptr;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // Picks out the listed triangles only. Their indices still point into the full vertex array,
    // so no vertices are copied or renumbered.
    for (int triangle : triangles)
    {
        indices.insert(indices.end(), geometry.triangles.begin() + triangle * 3,
                       geometry.triangles.begin() + triangle * 3 + 3);
        areas.push_back(geometry.areas[static_cast<size_t>(triangle)]);
    }
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(),
                              static_cast<int>(geometry.vertices.size() / 3), indices.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, config.walkableClimb))
        return nullptr;
    // The order matters. The first filter makes a low lip walkable when it is within climbing
    // reach of the floor beside it; the next two then take away ledges and places too low to stand
    // in, including any the first one added.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return nullptr;
    // Must come before the erosion, so that the agent's radius is also kept from the edges of the
    // cleared insides.
    ClearInsides(context, config, geometry, *compact);
    // A radius of 0 is allowed and means no erosion.
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return nullptr;
    return compact;
}

// The fewest bits that can number this many things: 400 gives 9, 256 gives 8, and 0 or 1 gives 0.
int CeilLog2(unsigned value)
{
    int bits = 0;
    while ((1u << bits) < value)
        ++bits;
    return bits;
}

// One tiled bake: the constructor lays out the grid, and Run makes the containers, rasterises the
// tiles on several threads, then adds and builds them in order. It borrows the geometry and
// settings, so both must outlive it.
class TiledBake
{
public:
    TiledBake(const Geometry& geometry, const NavMeshBuildSettings& settings)
        : geometry(geometry), settings(settings), config(BaseConfig(settings))
    {
        int gridWidth = 0;
        int gridHeight = 0;
        rcCalcGridSize(geometry.bmin, geometry.bmax, config.cs, &gridWidth, &gridHeight);
        config.tileSize = settings.tileSize;
        // A walkableRadius of 2 gives a border of 5, and a tile of 48 cells is rasterised as 58 x
        // 58. The border is cut off again when the layers are built.
        config.borderSize = config.walkableRadius + 3; // tiles see past their edge so they join up
        config.width = config.height = config.tileSize + config.borderSize * 2;
        // Rounds up, so a part-filled last tile is kept: 100 cells in tiles of 48 give (100 + 47)
        // / 48 = 3.
        tilesX = (gridWidth + config.tileSize - 1) / config.tileSize;
        tilesZ = (gridHeight + config.tileSize - 1) / config.tileSize;
        tileWorldSize = config.tileSize * config.cs;
    }

    // Null only when the tile cache or the mesh can't be made. A tile that fails leaves a hole and
    // the bake goes on.
    std::unique_ptr<NavMeshData> Run()
    {
        auto data = std::make_unique<NavMeshData>();
        data->settings = settings;
        if (!InitTileCache(*data) || !InitMesh(*data))
            return nullptr;
        std::vector<std::vector<int>> bins = BinTriangles();
        std::vector<TileBuild> tiles;
        // Tiles without triangles get no entry, so no worker spends time on them.
        for (int z = 0; z < tilesZ; ++z)
            for (int x = 0; x < tilesX; ++x)
                if (!bins[static_cast<size_t>(z * tilesX + x)].empty())
                    tiles.push_back({x, z, {}, false});
        BuildAll(tiles, bins, *data);
        // Handed over in tile order, whichever thread finished first: the mesh comes out the same.
        for (TileBuild& tile : tiles)
            AddLayers(*data, tile);
        // Builds mesh polygons from the stored layers, so all layers must be in the tile cache
        // first. A tile with no layers adds nothing.
        for (int z = 0; z < tilesZ; ++z)
            for (int x = 0; x < tilesX; ++x)
                data->tileCache->buildNavMeshTilesAt(x, z, data->mesh);
        return data;
    }

private:
    // The tile cache keeps plain pointers to the allocator, compressor and mesh process, so they
    // live in data beside it and must not go before it.
    bool InitTileCache(NavMeshData& data)
    {
        data.allocator = std::make_unique<dtTileCacheAlloc>();
        data.compressor = std::make_unique<StoredTileCompressor>();
        data.meshProcess = std::make_unique<AreaFlagsProcess>();
        dtTileCacheParams params{};
        rcVcopy(params.orig, geometry.bmin);
        params.cs = config.cs;
        params.ch = config.ch;
        params.width = config.tileSize;
        params.height = config.tileSize;
        // The agent's sizes are world units here, not the cell counts in config.
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.agentClimb;
        params.maxSimplificationError = config.maxSimplificationError;
        params.maxTiles = tilesX * tilesZ * ExpectedLayersPerTile;
        // A request of 0 or less still reserves one obstacle.
        params.maxObstacles = std::max(1, settings.maxObstacles);
        data.tileCache = dtAllocTileCache();
        if (!data.tileCache ||
            dtStatusFailed(data.tileCache->init(&params, data.allocator.get(), data.compressor.get(),
                                                data.meshProcess.get())))
        {
            Log::Error("NavMeshBaker: the tile cache for ", tilesX, " x ", tilesZ,
                       " tiles could not be made");
            return false;
        }
        return true;
    }

    bool InitMesh(NavMeshData& data)
    {
        // Tiles and polygons share the 22 bits, so more tiles leave fewer polygons for each. A 10
        // x 10 grid expects 400 layers, which takes 9 bits: 512 tiles of up to 8192 polygons.
        // Going over 22 would leave too little salt, and Detour would refuse the mesh.
        int tileBits =
            std::min(CeilLog2(static_cast<unsigned>(tilesX * tilesZ * ExpectedLayersPerTile)), MaxTileBits);
        dtNavMeshParams params{};
        rcVcopy(params.orig, geometry.bmin);
        params.tileWidth = tileWorldSize;
        params.tileHeight = tileWorldSize;
        params.maxTiles = 1 << tileBits;
        params.maxPolys = 1 << (ReferenceBits - tileBits);
        data.mesh = dtAllocNavMesh();
        if (!data.mesh || dtStatusFailed(data.mesh->init(&params)))
        {
            Log::Error("NavMeshBaker: a mesh of ", params.maxTiles, " tiles could not be made");
            return false;
        }
        return true;
    }

    // Each triangle goes to every tile its footprint (grown by the border) touches.
    std::vector<std::vector<int>> BinTriangles() const
    {
        std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX * tilesZ));
        // The border must match the one BuildTile adds, or a tile would lack triangles near its
        // edge. With tiles 12 wide and a border of 1.25, a triangle from x 11 to 11.5 reaches from
        // 9.75 to 12.75 and goes to tiles 0 and 1.
        float border = config.borderSize * config.cs;
        const float* v = geometry.vertices.data();
        for (size_t triangle = 0; triangle < geometry.areas.size(); ++triangle)
        {
            const int* corners = &geometry.triangles[triangle * 3];
            float minX = std::min({v[corners[0] * 3], v[corners[1] * 3], v[corners[2] * 3]});
            float maxX = std::max({v[corners[0] * 3], v[corners[1] * 3], v[corners[2] * 3]});
            float minZ = std::min({v[corners[0] * 3 + 2], v[corners[1] * 3 + 2], v[corners[2] * 3 + 2]});
            float maxZ = std::max({v[corners[0] * 3 + 2], v[corners[1] * 3 + 2], v[corners[2] * 3 + 2]});
            int x0 = TileIndex(minX - border, geometry.bmin[0], tilesX);
            int x1 = TileIndex(maxX + border, geometry.bmin[0], tilesX);
            int z0 = TileIndex(minZ - border, geometry.bmin[2], tilesZ);
            int z1 = TileIndex(maxZ + border, geometry.bmin[2], tilesZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    bins[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(triangle));
        }
        return bins;
    }

    // The clamp catches the border reaching outside the grid: floor(-1.25 / 12) is -1 and becomes
    // tile 0. It also keeps a point on the far edge in the last tile.
    int TileIndex(float coordinate, float origin, int count) const
    {
        return std::clamp(static_cast<int>(std::floor((coordinate - origin) / tileWorldSize)), 0, count - 1);
    }

    // One tile's rasterised layers, laid out for the tile cache, in order.
    struct TileBuild
    {
        int x;
        int z;
        std::vector<std::pair<unsigned char*, int>> layers; // dtAlloc'ed data and its size
        // Set when Recast fails, for AddLayers to log. A tile that merely has no walkable ground
        // has no layers and is not failed.
        bool failed;
    };

    // Shares the tiles among the workers and the calling thread, and returns when all are done.
    // Each thread takes the next free index, so a slow tile does not hold up the others.
    void BuildAll(std::vector<TileBuild>& tiles, const std::vector<std::vector<int>>& bins,
                  const NavMeshData& data) const
    {
        // hardware_concurrency may return 0 when it does not know, hence the lower bound of 1.
        // There is no use in more threads than tiles.
        unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxBakeThreads);
        threads = static_cast<unsigned>(std::min<size_t>(threads, tiles.size()));
        std::vector<std::unique_ptr<BakeContext>> contexts;
        // One context per thread, since a context's error list has no lock. The first is made even
        // for no tiles, because the calling thread uses it below.
        for (unsigned thread = 0; thread < std::max(threads, 1u); ++thread)
            contexts.push_back(std::make_unique<BakeContext>());
        // The atomic increment gives each index to one thread only, so no two threads write the
        // same TileBuild.
        std::atomic<size_t> next{0};
        auto work = [&](BakeContext& context) {
            for (size_t index = next++; index < tiles.size(); index = next++)
            {
                TileBuild& tile = tiles[index];
                BuildTile(context, data, tile, bins[static_cast<size_t>(tile.z * tilesX + tile.x)]);
            }
        };
        {
            // Leaving this block joins the threads. That must happen before the contexts are
            // flushed and before the caller reads the tiles.
            std::vector<std::jthread> workers;
            for (unsigned thread = 1; thread < threads; ++thread)
                workers.emplace_back(work, std::ref(*contexts[thread]));
            work(*contexts[0]);
        }
        for (const auto& context : contexts)
            context->Flush();
    }

    // Runs on a worker thread: touches nothing shared but what it only reads.
    void BuildTile(BakeContext& context, const NavMeshData& data, TileBuild& tile,
                   const std::vector<int>& triangles) const
    {
        // A copy per tile, as config is shared by all threads. Its width and height already
        // include the border, so the box must too: tile 1, 12 wide with a border of 1.25 and cells
        // of 0.25, runs from 10.75 to 25.25, which is 58 cells. All tiles use the full height
        // range.
        rcConfig bounds = config;
        float border = config.borderSize * config.cs;
        bounds.bmin[0] = geometry.bmin[0] + tile.x * tileWorldSize - border;
        bounds.bmin[1] = geometry.bmin[1];
        bounds.bmin[2] = geometry.bmin[2] + tile.z * tileWorldSize - border;
        bounds.bmax[0] = geometry.bmin[0] + (tile.x + 1) * tileWorldSize + border;
        bounds.bmax[1] = geometry.bmax[1];
        bounds.bmax[2] = geometry.bmin[2] + (tile.z + 1) * tileWorldSize + border;
        CompactHeightfield compact = Rasterize(context, bounds, geometry, triangles);
        LayerSet layers(rcAllocHeightfieldLayerSet());
        if (!compact || !layers ||
            !rcBuildHeightfieldLayers(&context, *compact, bounds.borderSize, bounds.walkableHeight, *layers))
        {
            tile.failed = true;
            return;
        }
        for (int index = 0; index < layers->nlayers; ++index)
        {
            unsigned char* built = nullptr;
            // A layer that can't be made is passed over. The others keep Recast's own layer
            // numbers in their headers.
            if (int size = BuildLayer(data, tile, index, layers->layers[index], built); size > 0)
                tile.layers.emplace_back(built, size);
        }
    }

    // The layer's tile-cache data (dtAlloc'ed) in `built`, and its size; 0 when it could not be made.
    static int BuildLayer(const NavMeshData& data, const TileBuild& tile, int index,
                          const rcHeightfieldLayer& layer, unsigned char*& built)
    {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tile.x;
        // Detour calls the grid's second axis y; here it is the world's z.
        header.ty = tile.z;
        header.tlayer = index;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        // Fits a byte because the layer comes without its border and Checked keeps tileSize at 255
        // or less.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(data.compressor.get(), &header, layer.heights, layer.areas,
                                                 layer.cons, &built, &size)))
            return 0;
        return size;
    }

    // Runs on the calling thread after the workers are done, since it changes the tile cache.
    static void AddLayers(NavMeshData& data, const TileBuild& tile)
    {
        if (tile.failed)
            Log::Error("NavMeshBaker: tile (", tile.x, ", ", tile.z,
                       ") could not be rasterised; it stays empty");
        for (size_t index = 0; index < tile.layers.size(); ++index)
        {
            auto [built, size] = tile.layers[index];
            // On success the tile cache owns the data and frees it. On failure it is still ours,
            // so it is freed here.
            if (dtStatusFailed(data.tileCache->addTile(built, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            {
                dtFree(built);
                Log::Warning("NavMeshBaker: tile (", tile.x, ", ", tile.z, ") has more than ",
                             ExpectedLayersPerTile, " layers on average; layer ", index, " left out");
            }
        }
    }

    const Geometry& geometry;
    const NavMeshBuildSettings& settings;
    // The shared settings for all tiles, fixed once the constructor ends; the box is left for
    // BuildTile.
    rcConfig config;
    int tilesX = 0;
    int tilesZ = 0;
    // One tile's side in world units, without the border.
    float tileWorldSize = 0.0f;
};

// Bakes the whole geometry as one grid with no border, through regions, contours and polygons,
// into a mesh of a single tile. The tile cache of the result is left unset. Unlike a tiled bake,
// any failed step gives null.
std::unique_ptr<NavMeshData> BakeSingleTile(rcContext& context, const Geometry& geometry,
                                            const NavMeshBuildSettings& settings)
{
    rcConfig config = BaseConfig(settings);
    rcVcopy(config.bmin, geometry.bmin);
    rcVcopy(config.bmax, geometry.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Rasterize takes a list of triangles, and here that is all of them.
    std::vector<int> triangles(geometry.areas.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = static_cast<int>(i);
    CompactHeightfield compact = Rasterize(context, config, geometry, triangles);
    ContourSet contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Each step needs the results of the one before, such as the distance field for the regions,
    // and the chain stops at the first failure. The null tests come first because the later steps
    // dereference these objects.
    bool built =
        compact && contours && polys && detail && rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                              config.detailSampleMaxError, *detail);
    if (!built || polys->npolys == 0)
    {
        Log::Error("NavMeshBaker: the single-tile bake of ", config.width, " x ", config.height,
                   built ? " cells found no walkable ground" : " cells failed");
        return nullptr;
    }
    // Must run before dtCreateNavMeshData, which copies areas and flags into the tile.
    for (int poly = 0; poly < polys->npolys; ++poly)
        ToDetourArea(polys->areas[poly], polys->flags[poly]);
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* meshData = nullptr;
    int meshDataSize = 0;
    auto data = std::make_unique<NavMeshData>();
    data->settings = settings;
    data->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it is ours,
    // and it may still be null, which dtFree accepts.
    if (!dtCreateNavMeshData(&params, &meshData, &meshDataSize) || !data->mesh ||
        dtStatusFailed(data->mesh->init(meshData, meshDataSize, DT_TILE_FREE_DATA)))
    {
        dtFree(meshData);
        Log::Error("NavMeshBaker: Detour refused the single tile of ", polys->npolys, " polygons");
        return nullptr;
    }
    return data;
}

// A setting out of range is replaced where the bake would fail or loop on it.
NavMeshBuildSettings Checked(NavMeshBuildSettings settings)
{
    // Written as not above 0 so that NaN, which fails every comparison, is caught too; infinity
    // needs the second test. The cell sizes are divisors later on, so 0 can't be let through.
    auto check = [](float& value, float fallback, const char* name) {
        if (!(value > 0.0f) || !std::isfinite(value))
        {
            Log::Error("NavMeshBaker: ", name, " ", value, " must be above 0, using ", fallback);
            value = fallback;
        }
    };
    NavMeshBuildSettings defaults;
    check(settings.cellSize, defaults.cellSize, "cellSize");
    check(settings.cellHeight, defaults.cellHeight, "cellHeight");
    check(settings.agentHeight, defaults.agentHeight, "agentHeight");
    // Checked apart from the others because 0 is a valid radius.
    if (!(settings.agentRadius >= 0.0f) || !std::isfinite(settings.agentRadius))
    {
        Log::Error("NavMeshBaker: agentRadius ", settings.agentRadius, " must be 0 or above, using ",
                   defaults.agentRadius);
        settings.agentRadius = defaults.agentRadius;
    }
    if (settings.tileSize < 0 || settings.tileSize > MaxTileSize)
    {
        // Takes the nearest allowed value, not the default: 300 becomes 255, and -5 becomes 0,
        // which selects the single-tile bake.
        int fallback = std::clamp(settings.tileSize, 0, MaxTileSize);
        Log::Error("NavMeshBaker: tileSize ", settings.tileSize, " is outside 0..", MaxTileSize, ", using ",
                   fallback);
        settings.tileSize = fallback;
    }
    return settings;
}
} // namespace

// The way in. Everything after the first line uses the checked copy of the settings, which is also
// what the result stores. Null means that no mesh was made, and the reason is in the log.
std::unique_ptr<NavMeshData> NavMeshBaker::Bake(const std::vector<NavMeshBuildSource>& sources,
                                                const NavMeshBuildSettings& requested)
{
    NavMeshBuildSettings settings = Checked(requested);
    Geometry geometry = Gather(sources, settings.agentSlope);
    // Without walkable ground there is nothing to build, and the box may be empty, so neither path
    // is started.
    if (!HasWalkableTriangle(geometry))
    {
        Log::Error("NavMeshBaker: none of the ", sources.size(),
                   " sources has walkable ground; no mesh baked");
        return nullptr;
    }
    if (settings.tileSize > 0)
        return TiledBake(geometry, settings).Run();
    // Flushed before returning whether or not there is a mesh, so Recast's own errors are logged
    // when the result is null.
    BakeContext context;
    std::unique_ptr<NavMeshData> data = BakeSingleTile(context, geometry, settings);
    context.Flush();
    return data;
}
