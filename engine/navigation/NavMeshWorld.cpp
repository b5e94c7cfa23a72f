/*
 * Bakes sources into a Detour mesh, answers point and path queries on it, and lets box obstacles
 * carve it through the tile cache. Bake makes data and query together and Clear drops both, so a
 * query that is not null means there is a mesh to ask. Obstacles outlive a bake: their boxes stay
 * in the map, while their Detour references are dropped and made anew. Placing or removing one
 * queues requests and sets obstaclesChanged; Update works them into the tiles and raises version,
 * by which a path is known to be outdated.
 */
#include "engine/navigation/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshData.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int MaxSearchNodes = 65535; // Detour indexes its nodes in 16 bits
// A longer corridor is cut at this length and then comes out as a partial path.
constexpr int MaxPathPolygons = 4096;
constexpr int MaxCorners = 1024;
constexpr int MaxCarveUpdates = 256; // tile-cache passes in one Update before the rest waits a frame
constexpr float DegreesToRadians = 3.14159265f / 180.0f;
// Detour's A* estimates the rest of the way by straight distance; costing every area at 1 / 1.5 of
// its length weights that estimate by 1.5, so a search across the street grid expands a fraction of
// the polygons. In the city benchmark that made queries about nine times faster, and the paths came
// out 0.2% longer on average than the shortest.
constexpr float SearchWeight = 1.5f;
// The tile cache rebuilds at most 8 tiles per obstacle, found from a square of 1.41 times its
// largest half extent; pieces no larger than this share of a tile stay within 2 x 2 tiles.
constexpr float PieceOfTile = 1.0f / 2.9f;

const NavMeshBuildSettings DefaultSettings;

void ToFloats(const Vector3& v, float out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 ToVector(const float v[3])
{
    return Vector3(v[0], v[1], v[2]);
}

float Distance(const float a[3], const float b[3])
{
    return std::sqrt(dtVdistSqr(a, b));
}
} // namespace

NavMeshWorld::NavMeshWorld() = default;

NavMeshWorld::~NavMeshWorld()
{
    // Runs before data is destroyed, since the query points into its mesh. Null is fine here.
    dtFreeNavMeshQuery(query);
}

bool NavMeshWorld::Bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings)
{
    // The old mesh goes before the new bake, so a failure leaves none instead of an outdated one.
    // It also empties every obstacle's pieces, whose references belong to the old tile cache.
    Clear();
    data = NavMeshBaker::Bake(sources, settings);
    if (!data)
        return false;
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(data->mesh, MaxSearchNodes)))
    {
        Log::Error("NavMeshWorld: the query for the new mesh could not be made; no mesh");
        Clear();
        return false;
    }
    for (auto& [id, obstacle] : obstacles)
        Place(obstacle);
    // Works off the carves just queued, so callers need not wait for the next frame's Update to
    // see them.
    Update();
    return true;
}

void NavMeshWorld::Clear()
{
    dtFreeNavMeshQuery(query);
    query = nullptr;
    data.reset();
    // The references mean nothing without their tile cache; the boxes stay for the next Bake to
    // place.
    for (auto& [id, obstacle] : obstacles)
        obstacle.pieces.clear();
    ++version;
}

const NavMeshBuildSettings& NavMeshWorld::GetSettings() const
{
    // The reference points into data while there is a mesh, so it lasts only until the next Bake
    // or Clear.
    return data ? data->settings : DefaultSettings;
}

dtQueryFilter NavMeshWorld::MakeFilter(int areaMask)
{
    dtQueryFilter filter;
    // Detour's polygon flags have 16 bits, so mask bits above 15 select nothing. A polygon passes
    // when it shares at least one bit with the mask.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    filter.setExcludeFlags(0);
    // All areas cost the same, about 0.67 per metre, so the mask alone decides which ground is
    // used and no area is preferred over another.
    for (int area = 0; area < DT_MAX_AREAS; ++area)
        filter.setAreaCost(area, 1.0f / SearchWeight);
    return filter;
}

Vector3 NavMeshWorld::GetSearchExtents() const
{
    const NavMeshBuildSettings& settings = GetSettings();
    // These are half extents, reaching this far to either side. A radius of 0.8 gives 1.6; a
    // radius of 0.2 would give 0.4 and is raised to 1.
    float across = std::max(settings.agentRadius * 2.0f, 1.0f);
    return Vector3(across, settings.agentHeight, across);
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance,
                                  int areaMask) const
{
    hit = NavMeshHit{};
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!query || !(maxDistance > 0.0f))
        return false;
    float center[3];
    ToFloats(point, center);
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success with a reference of 0 when the box holds no fitting polygon, so both
    // are checked.
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &polygon, nearest)) || polygon == 0)
        return false;
    float distance = Distance(center, nearest);
    // With maxDistance 2, a nearest point 1.9 m lower and 1.5 m to the side fits in the box but is
    // about 2.42 m away.
    if (distance > maxDistance) // the search box reaches further than the sphere asked for
        return false;
    unsigned char area = 0;
    data->mesh->getPolyArea(polygon, &area);
    hit = NavMeshHit{ToVector(nearest), distance, 1 << area, true};
    return true;
}

bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask,
                                 NavMeshPath& path) const
{
    path.ClearCorners();
    // Stamped before anything can fail, so IsCurrent holds for a failed path too until the mesh
    // changes.
    path.meshVersion = version;
    if (!query)
        return false;
    dtQueryFilter filter = MakeFilter(areaMask);
    float extents[3];
    ToFloats(GetSearchExtents(), extents);
    float start[3];
    float end[3];
    float startOnMesh[3];
    float endOnMesh[3];
    ToFloats(from, start);
    ToFloats(to, end);
    dtPolyRef startPolygon = 0;
    dtPolyRef endPolygon = 0;
    query->findNearestPoly(start, extents, &filter, &startPolygon, startOnMesh);
    query->findNearestPoly(end, extents, &filter, &endPolygon, endOnMesh);
    // Both references start at 0 and stay so when nothing is near, which is why the two lookups
    // need no status check of their own.
    if (startPolygon == 0 || endPolygon == 0)
        return false;
    std::vector<dtPolyRef> polygons(MaxPathPolygons);
    int polygonCount = 0;
    dtStatus status = query->findPath(startPolygon, endPolygon, startOnMesh, endOnMesh, &filter,
                                      polygons.data(), &polygonCount, MaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0)
        return false;
    polygons.resize(static_cast<size_t>(polygonCount));
    // When the target cannot be reached, Detour still succeeds with a corridor to the polygon it
    // found closest to it. Only the last polygon tells the two cases apart.
    bool partial = polygons.back() != endPolygon;
    if (partial)
        query->closestPointOnPoly(polygons.back(), endOnMesh, endOnMesh, nullptr);
    std::vector<float> corners(MaxCorners * 3);
    int cornerCount = 0;
    query->findStraightPath(startOnMesh, endOnMesh, polygons.data(), polygonCount, corners.data(), nullptr,
                            nullptr, &cornerCount, MaxCorners);
    for (int corner = 0; corner < cornerCount; ++corner)
        path.corners.push_back(ToVector(&corners[static_cast<size_t>(corner) * 3]));
    // Kept beside the corners because SamplePathPosition searches the corridor again to learn
    // which area each leg crosses.
    path.polygons.assign(polygons.begin(), polygons.end());
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshWorld::SamplePathPosition(const NavMeshPath& path, int areaMask, float maxDistance,
                                      NavMeshHit& hit) const
{
    hit = NavMeshHit{};
    if (!query || path.corners.empty() || path.polygons.empty())
        return true;
    return SampleAlong(path.corners.front(), path, 0, areaMask, maxDistance, hit);
}

bool NavMeshWorld::SamplePathPosition(const NavMeshPath& path, const Vector3& from, int areaMask,
                                      float maxDistance, NavMeshHit& hit) const
{
    hit = NavMeshHit{};
    if (!query || path.corners.empty() || path.polygons.empty())
        return true;
    float at[3];
    float extents[3];
    float nearest[3];
    ToFloats(from, at);
    ToFloats(GetSearchExtents(), extents);
    // The mask is left out here on purpose: a point standing on a refused area must still be found
    // on the path, and SampleAlong then judges the area.
    dtQueryFilter filter = MakeFilter(NavMeshAreas::AllAreas);
    dtPolyRef polygon = 0;
    query->findNearestPoly(at, extents, &filter, &polygon, nearest);
    auto found = std::find(path.polygons.begin(), path.polygons.end(), polygon);
    if (found == path.polygons.end()) // not on the path: it is walked from its start
        return SampleAlong(path.corners.front(), path, 0, areaMask, maxDistance, hit);
    // Polygons before this one are dropped, and the distance counts from the point on the mesh
    // nearest to the caller's.
    return SampleAlong(ToVector(nearest), path, static_cast<size_t>(found - path.polygons.begin()), areaMask,
                       maxDistance, hit);
}

bool NavMeshWorld::SampleAlong(const Vector3& from, const NavMeshPath& path, size_t firstPolygon,
                               int areaMask, float maxDistance, NavMeshHit& hit) const
{
    // Set first, so that a failed corner search still reports the start as the point reached.
    hit.position = from;
    float start[3];
    float end[3];
    ToFloats(from, start);
    ToFloats(path.corners.back(), end);
    // Corners again, now also where the area changes, each with the polygon its leg runs over.
    std::vector<float> points(MaxCorners * 3);
    std::vector<dtPolyRef> legPolygons(MaxCorners);
    int count = 0;
    if (dtStatusFailed(query->findStraightPath(start, end, path.polygons.data() + firstPolygon,
                                               static_cast<int>(path.polygons.size() - firstPolygon),
                                               points.data(), nullptr, legPolygons.data(), &count, MaxCorners,
                                               DT_STRAIGHTPATH_AREA_CROSSINGS)))
        return true; // a path from before the mesh changed: nothing can be said past its start
    float travelled = 0.0f;
    for (int leg = 0; leg + 1 < count; ++leg)
    {
        const float* from = &points[static_cast<size_t>(leg) * 3];
        const float* to = from + 3;
        unsigned char area = 0;
        data->mesh->getPolyArea(legPolygons[static_cast<size_t>(leg)], &area);
        // Filled before the mask is tested, so a refusal reports the edge of the refused area, the
        // distance walked to it and that area's own bit.
        hit = NavMeshHit{ToVector(from), travelled, 1 << area, true};
        if ((areaMask & hit.mask) == 0)
            return true;
        float length = Distance(from, to);
        if (travelled + length >= maxDistance)
        {
            float along[3];
            // For 5 m of ground, then 2 m of water and maxDistance 6, the second leg starts at 5
            // and the share is (6 - 5) / 2 = 0.5, a point 1 m into the water. A leg without length
            // would divide by zero, so it takes share 0.
            dtVlerp(along, from, to, length > 0.0f ? (maxDistance - travelled) / length : 0.0f);
            hit.position = ToVector(along);
            hit.distance = maxDistance;
            return false;
        }
        travelled += length;
    }
    // The path ended first. Position and distance move to its end, while the mask stays that of
    // the last leg walked.
    hit.position = ToVector(&points[static_cast<size_t>(std::max(count - 1, 0)) * 3]);
    hit.distance = travelled;
    return true;
}

int NavMeshWorld::AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees)
{
    int id = nextObstacle++;
    Obstacle& obstacle = obstacles[id];
    obstacle = Obstacle{center, size, yawDegrees, {}};
    // Without a tile cache this does nothing, but the box is stored and the next Bake places it.
    Place(obstacle);
    return id;
}

void NavMeshWorld::MoveObstacle(int id, const Vector3& center, const Vector3& size, float yawDegrees)
{
    auto found = obstacles.find(id);
    if (found == obstacles.end())
        return;
    // The old pieces must go first: Place appends to the same list, and the old references would
    // be lost among the new.
    Unplace(found->second);
    found->second.center = center;
    found->second.size = size;
    found->second.yawDegrees = yawDegrees;
    Place(found->second);
}

void NavMeshWorld::RemoveObstacle(int id)
{
    auto found = obstacles.find(id);
    if (found == obstacles.end())
        return;
    // Must come before the erase, as the entry holds the only references to its pieces.
    Unplace(found->second);
    obstacles.erase(found);
}

void NavMeshWorld::Update()
{
    if (!obstaclesChanged || !data || !data->tileCache)
        return;
    bool upToDate = false;
    // One tile-cache pass rebuilds at most one tile, so it repeats until Detour reports that
    // nothing is left. At the limit obstaclesChanged stays set and the next Update carries on.
    for (int pass = 0; pass < MaxCarveUpdates && !upToDate; ++pass)
        data->tileCache->update(0.0f, data->mesh, &upToDate);
    obstaclesChanged = !upToDate;
    // Raised even when work is left over, because tiles may already have been rebuilt.
    ++version;
}

void NavMeshWorld::Place(Obstacle& obstacle)
{
    if (!data || !data->tileCache)
        return;
    // Carve by the agent's radius too: the mesh is where an agent's centre may be.
    float radius = data->settings.agentRadius;
    Vector3 half(std::fabs(obstacle.size.x) * 0.5f + radius, std::fabs(obstacle.size.y) * 0.5f,
                 std::fabs(obstacle.size.z) * 0.5f + radius);
    // Longest half extent a piece may have. With 4 m tiles it is about 1.38 m, so a box of half
    // extents 0.6 by 4.5 m becomes 1 by 4 pieces, each with a half length of 1.125 m and centres
    // at -3.375, -1.125, 1.125 and 3.375.
    float limit = data->settings.tileSize * data->settings.cellSize * PieceOfTile;
    int piecesX = std::max(1, static_cast<int>(std::ceil(half.x / limit)));
    int piecesZ = std::max(1, static_cast<int>(std::ceil(half.z / limit)));
    Vector3 pieceHalf(half.x / piecesX, half.y, half.z / piecesZ);
    float yaw = obstacle.yawDegrees * DegreesToRadians;
    float sine = std::sin(yaw);
    float cosine = std::cos(yaw);
    for (int i = 0; i < piecesX; ++i)
        for (int j = 0; j < piecesZ; ++j)
        {
            // The piece's centre in the box's own frame, turned like the box: +z toward +x.
            float localX = -half.x + (2 * i + 1) * pieceHalf.x;
            float localZ = -half.z + (2 * j + 1) * pieceHalf.z;
            // At 90 degrees a local offset of (0, 1) becomes (1, 0). Each piece also gets the same
            // yaw, so together they fill the turned box without gaps.
            Vector3 center = obstacle.center +
                             Vector3(localX * cosine + localZ * sine, 0.0f, localZ * cosine - localX * sine);
            AddPiece(obstacle, center, pieceHalf, yaw);
        }
    obstaclesChanged = true;
}

void NavMeshWorld::AddPiece(Obstacle& obstacle, const Vector3& center, const Vector3& halfExtents,
                            float yawRadians)
{
    float at[3];
    float extents[3];
    ToFloats(center, at);
    ToFloats(halfExtents, extents);
    dtObstacleRef reference = 0;
    dtStatus status = data->tileCache->addBoxObstacle(at, extents, yawRadians, &reference);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) // the request queue is full: work it off and retry
    {
        data->tileCache->update(0.0f, data->mesh);
        status = data->tileCache->addBoxObstacle(at, extents, yawRadians, &reference);
    }
    // The limit counts pieces, not obstacles, so one long box can use up several. A refused piece
    // is left out of the list, and pieces added earlier stay.
    if (dtStatusFailed(status))
    {
        Log::Error("NavMeshWorld: obstacle at (", obstacle.center.x, ", ", obstacle.center.y, ", ",
                   obstacle.center.z, ") could not be added (", data->settings.maxObstacles,
                   " pieces at most); it does not carve");
        return;
    }
    obstacle.pieces.push_back(reference);
}

void NavMeshWorld::Unplace(Obstacle& obstacle)
{
    if (!data || !data->tileCache)
        return;
    for (unsigned reference : obstacle.pieces)
        if (dtStatusDetail(data->tileCache->removeObstacle(reference), DT_BUFFER_TOO_SMALL))
        {
            data->tileCache->update(0.0f, data->mesh);
            data->tileCache->removeObstacle(reference);
        }
    // An obstacle without pieces leaves the mesh as it was, so the flag keeps its value and no
    // path is outdated needlessly.
    obstaclesChanged = obstaclesChanged || !obstacle.pieces.empty();
    obstacle.pieces.clear();
}
