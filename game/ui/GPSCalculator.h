#pragma once

#include "engine/math/Vector3.h"

#include <optional>
#include <unordered_map>
#include <vector>

class PathFinderAlgorithm;
struct RoadPoint;

// Turns the hero's and a target's positions into a drawable route over the vehicle road map: both
// ends snapped to the map through a sector index of its points, the shortest way between them, and
// the positions of that way from the target end to the hero end. All state is the scene's one map.
class GPSCalculator
{
public:
    using Positions = std::optional<std::vector<Vector3>>;

    static void Init(const std::vector<RoadPoint*>& roadPointsArray);
    static void Reset();

    static void CalculateSimplePath(const Vector3& playerPos, const Vector3& targetPos, Positions& pathArray,
                                    PathFinderAlgorithm& algorithm);
    static void CalculateAdvancedPath(const Vector3& playerPos, const Vector3& targetPos, Positions& pathArray,
                                      PathFinderAlgorithm& algorithm);

    static RoadPoint* GetNearestNodeBySectors(const Vector3& targetPos);
    static RoadPoint* GetNearestNodeGivenRoads(const Vector3& targetPos);
    static RoadPoint* GetNearestNodeInSector(const Vector3& targetPos, int sector);
    static RoadPoint* GetNearestNodeInSectorsList(const Vector3& targetPos, const std::vector<int>& sectorsList);
    static RoadPoint* GetNearestNodeInList(const Vector3& targetPos, const std::vector<RoadPoint*>& nodeList);
    static std::vector<RoadPoint*> GetNodesInRadiusBySectors(const Vector3& centerPos, float radius);
    // Unindexed references for the indexed searches; the routes never use them.
    static RoadPoint* GetNearestNodeByArrayTraversal(const Vector3& targetPos);
    static std::vector<RoadPoint*> GetNodesInRadiusByArrayTraversal(const Vector3& centerPos, float radius);

    static float DistanceBetweenPointAndLine(const Vector3& point, const Vector3& pointOnLineA,
                                             const Vector3& pointOnLineB);
    static float DistanceBetweenPointAndSegment(const Vector3& point, const Vector3& segmentEndA,
                                                const Vector3& segmentEndB);
    static bool IsThePointBetweenSegmentEnds(const Vector3& point, const Vector3& segmentEndA,
                                             const Vector3& segmentEndB);
    static Vector3 CalculateNearestPointOfRoad(const Vector3& target, const RoadPoint& closestRoadNode,
                                               RoadPoint*& secondRoadNode);
    static bool IsPointOppositeRoad(const Vector3& point, const RoadPoint& closestNode, RoadPoint*& otherEndOfRoad);
    static bool PlayerAndTargetOnSameRoad(const RoadPoint* closestNodeToPlayer,
                                          const RoadPoint* secondClosestNodeToPlayer,
                                          const RoadPoint* closestNodeTarget, const RoadPoint* secondClosestNodeTarget);
    static Positions ConvertPathToPositionsArray(const std::vector<RoadPoint*>* path,
                                                 const PathFinderAlgorithm& algorithm);

    static int SectorLineCount() { return sectorLineCount; }

private:
    static int SectorOf(const Vector3& position);

    static inline std::vector<RoadPoint*> roadPoints;
    static inline std::unordered_map<int, std::vector<RoadPoint*>> roadPointsMap;
    static inline float sectorSize = 100.0f;
    static inline int sectorLineCount = 10;
    static inline float maxRadiusForRoadsSearch = 50.0f;
};
