/*
 * Builds a route in three stages: snap both positions to road points, ask the given path finder
 * for a path between them, and turn that path into positions with a spare slot at each end for the
 * caller to fill. Init files the road points by sector, and the snapping reads that index, so it
 * has to run before a route is asked for. The simple route snaps to points and repeats its end
 * points; the advanced one snaps to roads and moves the ends onto them. The index holds raw
 * pointers it does not own, so the points must stay alive until the next Init or Reset.
 */
#include "game/ui/GPSCalculator.h"

#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/SectorManager.h"
#include "game/population/RoadPoint.h"
#include "game/population/TrafficManager.h"
#include "game/ui/PathFinderAlgorithm.h"

#include <algorithm>
#include <cmath>

// The map is static and outlives a scene's objects, so it is cleared through StaticReset;
// otherwise pointers to old road points would remain.
static const bool gpsCalculatorReset = StaticReset::Register([] { GPSCalculator::Reset(); });

static const SectorManager* Grid()
{
    return SingleInstance<SectorManager>::Exists() ? &SectorManager::Instance() : nullptr;
}

// Puts back the same values as the initialisers in the header; change both together.
void GPSCalculator::Reset()
{
    roadPoints.clear();
    roadPointsMap.clear();
    sectorSize = 100.0f;
    sectorLineCount = 10;
    maxRadiusForRoadsSearch = 50.0f;
}

// Gives -1 without a grid, which GetNearestNodeInSector rejects as out of range.
int GPSCalculator::SectorOf(const Vector3& position)
{
    const SectorManager* grid = Grid();
    return grid ? grid->GetSector(position) : -1;
}

void GPSCalculator::Init(const std::vector<RoadPoint*>& roadPointsArray)
{
    roadPoints = roadPointsArray;
    maxRadiusForRoadsSearch = TrafficManager::NodesMaxDistance;
    // Cleared before the grid test, so that a failed Init leaves an empty index and not the
    // previous map's points. The plain list is already set by then, so the array traversals still
    // work.
    roadPointsMap.clear();
    const SectorManager* grid = Grid();
    if (!grid)
    {
        Log::Error("GPS: no sector grid, so no road point can be found near a position");
        return;
    }
    sectorSize = grid->SectorSize;
    sectorLineCount = grid->SectorLineCount;
    bool brokenLinkReported = false;
    for (RoadPoint* point : roadPoints)
    {
        if (!point)
            continue;
        // The key is the grid's own sector number, which the searches take apart as column + row *
        // sectorLineCount: with 10 lines, 53 is column 3, row 5.
        roadPointsMap[grid->GetSector(point->Point)].push_back(point);
        for (const RoadLink& link : point->RoadLinks)
            if (!link.Link && !brokenLinkReported)
            {
                // The routes step over it: a broken map still gives the routes it can.
                Log::Error("GPS: the road point at ", point->Point, " has a link to nothing; such links are skipped");
                brokenLinkReported = true;
            }
    }
}

RoadPoint* GPSCalculator::GetNearestNodeInSector(const Vector3& targetPos, int sector)
{
    // The ring search passes numbers beyond the grid and relies on this test to drop them.
    if (sector < 0 || sector >= sectorLineCount * sectorLineCount)
        return nullptr;
    auto found = roadPointsMap.find(sector);
    if (found == roadPointsMap.end() || found->second.empty())
        return nullptr;
    const std::vector<RoadPoint*>& list = found->second;
    if (list.size() == 1)
        return list[0];
    RoadPoint* nearest = list[0];
    float best = Vector3::Distance(targetPos, nearest->Point);
    for (size_t i = 1; i < list.size(); ++i)
    {
        float distance = Vector3::Distance(targetPos, list[i]->Point);
        // A strict comparison, so of equally near points the one filed first wins.
        if (distance < best)
        {
            best = distance;
            nearest = list[i];
        }
    }
    return nearest;
}

RoadPoint* GPSCalculator::GetNearestNodeInList(const Vector3& targetPos, const std::vector<RoadPoint*>& nodeList)
{
    if (nodeList.empty())
        return nullptr;
    if (nodeList.size() == 1)
        return nodeList[0];
    RoadPoint* nearest = nullptr;
    float best = 0.0f;
    for (RoadPoint* node : nodeList)
    {
        if (!node)
            continue;
        float distance = Vector3::Distance(targetPos, node->Point);
        // The first non-null node is taken whatever its distance, as best holds nothing meaningful
        // until then.
        if (!nearest || distance < best)
        {
            best = distance;
            nearest = node;
        }
    }
    return nearest;
}

RoadPoint* GPSCalculator::GetNearestNodeInSectorsList(const Vector3& targetPos, const std::vector<int>& sectorsList)
{
    if (sectorsList.empty())
        return nullptr;
    if (sectorsList.size() == 1)
        return GetNearestNodeInSector(targetPos, sectorsList[0]);
    std::vector<RoadPoint*> nearest;
    nearest.reserve(sectorsList.size());
    // Sectors without points add null here, which GetNearestNodeInList steps over. The order of
    // the sectors is kept, so it decides between equal distances.
    for (int sector : sectorsList)
        nearest.push_back(GetNearestNodeInSector(targetPos, sector));
    return GetNearestNodeInList(targetPos, nearest);
}

// Looks in the position's own sector, then in square rings growing around it, and stops at the
// first that holds a point. The result is therefore the nearest within that sector or ring, not
// always on the whole map: a point just across the sector border loses to any point in the own
// sector.
RoadPoint* GPSCalculator::GetNearestNodeBySectors(const Vector3& targetPos)
{
    int sector = SectorOf(targetPos);
    if (RoadPoint* inOwn = GetNearestNodeInSector(targetPos, sector))
        return inOwn;
    const int lines = sectorLineCount;
    int column = sector % lines;
    int row = sector / lines;
    int firstColumn = column, lastColumn = column, firstRow = row, lastRow = row;
    std::vector<int> ring;
    // Ends once the ring has left the grid on all four sides, so an empty map gives null after a
    // bounded number of rings.
    while (!(firstColumn < 0 && firstRow < 0 && lastColumn >= lines && lastRow >= lines))
    {
        --firstColumn;
        ++lastColumn;
        --firstRow;
        ++lastRow;
        ring.clear();
        // The row runs are not clipped at the side edges: there they reach into the next row, which
        // only widens the ring a little.
        if (firstRow >= 0)
            for (int c = firstColumn; c <= lastColumn; ++c)
                ring.push_back(c + firstRow * lines);
        if (lastRow < lines)
            for (int c = firstColumn; c <= lastColumn; ++c)
                ring.push_back(c + lastRow * lines);
        // The corners were already listed with the rows, so the columns leave them out. With 10
        // lines, the first ring around column 5, row 5 is 44, 45, 46, then 64, 65, 66, then 54 and
        // 56.
        if (firstColumn >= 0)
            for (int r = firstRow + 1; r < lastRow; ++r)
                ring.push_back(firstColumn + r * lines);
        if (lastColumn < lines)
            for (int r = firstRow + 1; r < lastRow; ++r)
                ring.push_back(lastColumn + r * lines);
        if (RoadPoint* found = GetNearestNodeInSectorsList(targetPos, ring))
            return found;
    }
    return nullptr;
}

// Collects the points of each sector in the block that the circle's bounding square touches.
// Points are not tested against the radius, so some can lie farther away; a caller that needs the
// exact radius must filter them.
std::vector<RoadPoint*> GPSCalculator::GetNodesInRadiusBySectors(const Vector3& centerPos, float radius)
{
    std::vector<RoadPoint*> nodes;
    const SectorManager* grid = Grid();
    if (!grid)
        return nodes;
    const int lines = sectorLineCount;
    int sector = grid->GetSector(centerPos);
    Vector3 centre = grid->GetSectorCenter(sector);
    int column = sector % lines;
    int row = sector / lines;
    float size = sectorSize;
    float half = size / 2.0f;
    auto reachBefore = [&](float cellCentre, float position, int cell) {
        // How far the circle's low edge reaches past the cell's low edge; negative means it stays
        // inside. With sectors of 100, a position 30 above the cell's centre and a radius of 50,
        // this is -50 - (30 - 50) = -30, so no lower cell is added.
        float reach = (cellCentre - half) - (position - radius);
        return reach >= 0.0f ? cell - static_cast<int>(reach / size) - 1 : cell;
    };
    auto reachAfter = [&](float cellCentre, float position, int cell) {
        // The same for the high edge: in that example 30 + 50 - 50 = 30, so one more cell is
        // added. A reach of 130 would add two.
        float reach = (position + radius) - (cellCentre + half);
        return reach >= 0.0f ? cell + static_cast<int>(reach / size) + 1 : cell;
    };
    // The block is cut to the grid, since a column outside it would give the number of a sector in
    // another row.
    int firstColumn = std::max(0, std::min(reachBefore(centre.x, centerPos.x, column), column));
    int lastColumn = std::min(lines - 1, std::max(reachAfter(centre.x, centerPos.x, column), column));
    int firstRow = std::max(0, std::min(reachBefore(centre.z, centerPos.z, row), row));
    int lastRow = std::min(lines - 1, std::max(reachAfter(centre.z, centerPos.z, row), row));
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (auto found = roadPointsMap.find(c + r * lines); found != roadPointsMap.end())
                nodes.insert(nodes.end(), found->second.begin(), found->second.end());
    return nodes;
}

RoadPoint* GPSCalculator::GetNearestNodeByArrayTraversal(const Vector3& targetPos)
{
    return GetNearestNodeInList(targetPos, roadPoints);
}

std::vector<RoadPoint*> GPSCalculator::GetNodesInRadiusByArrayTraversal(const Vector3& centerPos, float radius)
{
    std::vector<RoadPoint*> nodes;
    // Unlike the sector search, this one tests the distance of each point, and a point exactly at
    // the radius counts.
    for (RoadPoint* point : roadPoints)
        if (point && Vector3::Distance(centerPos, point->Point) <= radius)
            nodes.push_back(point);
    return nodes;
}

// Finds the road nearest to the position and returns that road's nearer end. This can differ from
// the nearest point: a long road may pass close by while both its ends are farther off than some
// point of another road.
RoadPoint* GPSCalculator::GetNearestNodeGivenRoads(const Vector3& targetPos)
{
    std::vector<RoadPoint*> nodes = GetNodesInRadiusBySectors(targetPos, maxRadiusForRoadsSearch);
    // With nothing in the covered block, the ring search widens until it meets a point.
    if (nodes.empty())
        return GetNearestNodeBySectors(targetPos);
    RoadPoint* bestNode = nullptr;
    RoadPoint* bestLinked = nullptr;
    float best = 0.0f;
    std::vector<const RoadPoint*> handled;
    handled.reserve(nodes.size());
    for (RoadPoint* node : nodes)
    {
        for (const RoadLink& link : node->RoadLinks)
        {
            // A link back to a handled node is skipped, because a two-way road was already
            // measured from its other end.
            if (!link.Link || std::find(handled.begin(), handled.end(), link.Link) != handled.end())
                continue;
            float distance = DistanceBetweenPointAndSegment(targetPos, node->Point, link.Link->Point);
            if (!bestNode || distance < best)
            {
                best = distance;
                bestNode = node;
                bestLinked = link.Link;
            }
        }
        handled.push_back(node);
    }
    if (!bestNode) // points without links: no road to lie on, only points
        return GetNearestNodeInList(targetPos, nodes);
    // For roads (0,0)-(40,0) and (0,0)-(0,45) in x and z, the position (2,30) is 2 from the second
    // road and 30 from the first; the second road's end (0,45) is about 15 away against 30, so
    // that end is returned.
    if (Vector3::Distance(targetPos, bestNode->Point) < Vector3::Distance(targetPos, bestLinked->Point))
        return bestNode;
    return bestLinked;
}

float GPSCalculator::DistanceBetweenPointAndLine(const Vector3& point, const Vector3& pointOnLineA,
                                                 const Vector3& pointOnLineB)
{
    Vector3 along = pointOnLineB - pointOnLineA;
    float length = along.Magnitude();
    // Both ends coincide, so there is no direction to divide by, and the distance to that one
    // place is the answer.
    if (length == 0.0f)
        return Vector3::Distance(point, pointOnLineA);
    // The cross product's length is the area of a parallelogram on the base along, so dividing by
    // the base leaves its height. For the point (35,0,4) and the line from (0,0,0) to (40,0,0)
    // that is 160 / 40 = 4.
    return Vector3::Cross(pointOnLineA - point, along).Magnitude() / length;
}

bool GPSCalculator::IsThePointBetweenSegmentEnds(const Vector3& point, const Vector3& segmentEndA,
                                                 const Vector3& segmentEndB)
{
    bool bNearer = Vector3::Distance(point, segmentEndA) >= Vector3::Distance(point, segmentEndB);
    const Vector3& nearEnd = bNearer ? segmentEndB : segmentEndA;
    const Vector3& farEnd = bNearer ? segmentEndA : segmentEndB;
    // Only the nearer end needs the test: an angle below 90 degrees there puts the foot of the
    // perpendicular inside that end, and it cannot lie past the farther one.
    return Vector3::Angle(farEnd - nearEnd, point - nearEnd) < 90.0f;
}

float GPSCalculator::DistanceBetweenPointAndSegment(const Vector3& point, const Vector3& segmentEndA,
                                                    const Vector3& segmentEndB)
{
    if (IsThePointBetweenSegmentEnds(point, segmentEndA, segmentEndB))
        return DistanceBetweenPointAndLine(point, segmentEndA, segmentEndB);
    // The foot falls outside the segment, so the nearest place on it is one of its ends.
    return std::min(Vector3::Distance(point, segmentEndA), Vector3::Distance(point, segmentEndB));
}

bool GPSCalculator::IsPointOppositeRoad(const Vector3& point, const RoadPoint& closestNode, RoadPoint*& otherEndOfRoad)
{
    // Cleared first, because CalculateNearestPointOfRoad ignores the return value and tests this
    // pointer instead.
    otherEndOfRoad = nullptr;
    Vector3 toNode = (closestNode.Point - point).Normalized();
    float best = 0.0f;
    for (const RoadLink& link : closestNode.RoadLinks)
    {
        if (!link.Link)
            continue;
        // Positive when the road leaves the node on the side where the point lies; the largest
        // value is the best aligned road. For the node (40,0,0) and the point (35,0,4), a road to
        // (0,0,0) gives about 0.78 and one to (80,0,0) gives -0.78, so the first is taken.
        float inLine = Vector3::Dot(toNode, (closestNode.Point - link.Link->Point).Normalized());
        if (inLine > 0.0f && (!otherEndOfRoad || inLine > best))
        {
            best = inLine;
            otherEndOfRoad = link.Link;
        }
    }
    return otherEndOfRoad != nullptr;
}

Vector3 GPSCalculator::CalculateNearestPointOfRoad(const Vector3& target, const RoadPoint& closestRoadNode,
                                                   RoadPoint*& secondRoadNode)
{
    IsPointOppositeRoad(target, closestRoadNode, secondRoadNode);
    // No road leaves the node toward the target, so the node itself is the nearest place.
    if (!secondRoadNode)
        return closestRoadNode.Point;
    const Vector3& from = closestRoadNode.Point;
    // Pythagoras gives the way along the road from the node to the foot of the perpendicular. For
    // the target (35,0,4), the node (40,0,0) and the second node (0,0,0), d * d is 41 and h is 4,
    // so the foot lies 5 from the node, at (35,0,0).
    float d = Vector3::Distance(target, from);
    float h = DistanceBetweenPointAndLine(target, from, secondRoadNode->Point);
    // Rounding can make h a hair longer than d.
    return from + (secondRoadNode->Point - from).Normalized() * std::sqrt(std::max(0.0f, d * d - h * h));
}

bool GPSCalculator::PlayerAndTargetOnSameRoad(const RoadPoint* closestNodeToPlayer,
                                              const RoadPoint* secondClosestNodeToPlayer,
                                              const RoadPoint* closestNodeTarget,
                                              const RoadPoint* secondClosestNodeTarget)
{
    if (!closestNodeToPlayer || !secondClosestNodeToPlayer || !closestNodeTarget || !secondClosestNodeTarget)
        return false;
    // A road is the same whichever end is named first.
    return (closestNodeToPlayer == closestNodeTarget && secondClosestNodeToPlayer == secondClosestNodeTarget) ||
           (closestNodeToPlayer == secondClosestNodeTarget && closestNodeTarget == secondClosestNodeToPlayer);
}

GPSCalculator::Positions GPSCalculator::ConvertPathToPositionsArray(const std::vector<RoadPoint*>* path,
                                                                    const PathFinderAlgorithm& algorithm)
{
    if (!path)
        return std::nullopt;
    const size_t count = path->size();
    // The path fills slots 1 to count; the first and last are left for the caller to set to the
    // target's and the hero's end.
    std::vector<Vector3> positions(count + 2);
    for (size_t i = 0; i < count; ++i)
        positions[i + 1] = (*path)[algorithm.PathIsInverted() ? i : count - 1 - i]->Point;
    return positions;
}

void GPSCalculator::CalculateSimplePath(const Vector3& playerPos, const Vector3& targetPos, Positions& pathArray,
                                        PathFinderAlgorithm& algorithm)
{
    RoadPoint* start = GetNearestNodeBySectors(playerPos);
    RoadPoint* goal = GetNearestNodeBySectors(targetPos);
    // No path leaves pathArray empty, which also clears a route from an earlier call.
    pathArray = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    if (!pathArray)
        return;
    std::vector<Vector3>& a = *pathArray;
    a.front() = a[1];
    a.back() = a[a.size() - 2];
}

void GPSCalculator::CalculateAdvancedPath(const Vector3& playerPos, const Vector3& targetPos, Positions& pathArray,
                                          PathFinderAlgorithm& algorithm)
{
    RoadPoint* start = GetNearestNodeGivenRoads(playerPos);
    RoadPoint* goal = GetNearestNodeGivenRoads(targetPos);
    pathArray = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    if (!pathArray)
        return;
    std::vector<Vector3>& a = *pathArray;
    const size_t n = a.size();
    // Where the route's first (last) step already runs along the hero's (target's) road, the snapped
    // point itself is dropped: the line would go to it and come back.
    RoadPoint* heroRoadEnd = nullptr;
    // start and goal are dereferenced without a test, so this relies on GetPath giving no path
    // when either is null.
    Vector3 heroOnRoad = CalculateNearestPointOfRoad(playerPos, *start, heroRoadEnd);
    // a[n - 2] is the hero's snapped point and a[n - 3] the next one on the route. Overwriting the
    // slot instead of erasing it keeps the array's length, at the price of a doubled position.
    if (heroRoadEnd && heroRoadEnd->Point == a[n - 3])
        a[n - 2] = heroOnRoad;
    a[n - 1] = heroOnRoad;
    RoadPoint* targetRoadEnd = nullptr;
    Vector3 targetOnRoad = CalculateNearestPointOfRoad(targetPos, *goal, targetRoadEnd);
    if (targetRoadEnd && targetRoadEnd->Point == a[2])
        a[1] = targetOnRoad;
    a[0] = targetOnRoad;
    // With a two-point route a[2] is also a[n - 2], which the hero's step may just have
    // overwritten, so the target's test can miss. Both slots are set here: a hero at x 46 and a
    // target at x 74 between nodes at 40 and 80 give 74, 74, 46, 46.
    if (PlayerAndTargetOnSameRoad(start, heroRoadEnd, goal, targetRoadEnd))
    {
        a[n - 2] = heroOnRoad;
        a[1] = targetOnRoad;
    }
}
