#pragma once

#include "engine/math/Vector3.h"
#include "game/population/RoadLink.h"

#include <limits>
#include <memory>
#include <vector>

// A point of the run-time road graph that traffic, walkers and the GPS share: a road's axis for the
// vehicle map, a sidewalk's middle for the walkers' map. The map that reads a document owns every
// point for the level's life; links between points are plain pointers.
struct RoadPoint
{
    // JSON cannot carry infinity, so the largest finite float stands for "no limit" everywhere.
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    Vector3 Point;
    // Outgoing links. A point with exactly two is a point inside a road: lanes bend toward the
    // other link. Points added by splitting a long two-way link keep the link back at index 0.
    std::vector<RoadLink> RoadLinks;
    int LineCount = 0;               // lanes (or walking lines) on each side of the axis
    float SpeedLimit = NoSpeedLimit; // km/h for traffic approaching this point
    float DijkstraDistQwest = 0.0f;  // the GPS's working labels, rewritten by every search
    float DijkstraDistUser = 0.0f;
    RoadPoint* NextPointToQwest = nullptr;
    RoadPoint* NextPointToUserpoint = nullptr;

    // The spacer of the first link that leads to toNode; 0 when none does.
    float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;
};

// A whole map, its points in document order.
using RoadPointArray = std::vector<std::unique_ptr<RoadPoint>>;
