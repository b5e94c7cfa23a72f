#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct NavMeshData;
class dtNavMeshQuery;
class dtQueryFilter;

// One baked navigation mesh with its queries and carving obstacles. Area masks select the areas a
// query may use (NavMeshAreas::AllAreas for any). Without a bake every query fails quietly, as
// "no mesh here" is an answer callers handle.
class NavMeshWorld
{
public:
    NavMeshWorld();
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // Replaces the mesh; obstacles already added carve the new one too. False (logged) when nothing
    // could be baked, which leaves no mesh.
    bool Bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings);
    void Clear();
    bool IsBaked() const { return data != nullptr; }
    const NavMeshBuildSettings& GetSettings() const;
    uint64_t GetVersion() const { return version; } // grows whenever the mesh changes: bake, carve

    // The nearest point of the mesh within maxDistance of point.
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // A path from near `from` to near `to`; partial when the target cannot be reached. False, with
    // an invalid path, when either end is off the mesh.
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
    // Walks the path up to maxDistance: true when it stopped short, at an area outside the mask or at
    // the path's end; the hit holds the point reached and the area's mask bit there.
    bool SamplePathPosition(const NavMeshPath& path, int areaMask, float maxDistance, NavMeshHit& hit) const;
    // The same from a point part way along the path (an agent walking it): only what lies ahead counts.
    bool SamplePathPosition(const NavMeshPath& path, const Vector3& from, int areaMask, float maxDistance,
                            NavMeshHit& hit) const;
    bool IsCurrent(const NavMeshPath& path) const { return path.meshVersion == version; }

    // Box obstacles carve a tiled mesh (the agent radius is kept clear around them) once Update
    // runs. Rotation is about the vertical axis, degrees. Ids are positive; 0 means refused.
    int AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees);
    void MoveObstacle(int obstacle, const Vector3& center, const Vector3& size, float yawDegrees);
    void RemoveObstacle(int obstacle);
    void Update(); // rebuilds the tiles that obstacles changed; the service calls it every frame

    // For agents, which keep Detour path corridors of their own.
    dtNavMeshQuery* GetQuery() const { return query; }
    static dtQueryFilter MakeFilter(int areaMask);
    Vector3 GetSearchExtents() const; // how far from a point its polygon is looked for

private:
    struct Obstacle
    {
        Vector3 center;
        Vector3 size;
        float yawDegrees = 0.0f;
        std::vector<unsigned> pieces; // Detour's obstacle references; none while not in the tile cache
    };

    bool SampleAlong(const Vector3& from, const NavMeshPath& path, size_t firstPolygon, int areaMask,
                     float maxDistance, NavMeshHit& hit) const;
    void Place(Obstacle& obstacle);
    void AddPiece(Obstacle& obstacle, const Vector3& center, const Vector3& halfExtents, float yawRadians);
    void Unplace(Obstacle& obstacle);

    std::unique_ptr<NavMeshData> data;
    dtNavMeshQuery* query = nullptr;
    std::map<int, Obstacle> obstacles;
    int nextObstacle = 1;
    bool obstaclesChanged = false;
    uint64_t version = 1;
};
