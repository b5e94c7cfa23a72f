#pragma once

struct RoadPoint;

// One directed link of the run-time road graph: where it leads, and the strip between the road's
// axis and the first lane on this side, for travel along it.
struct RoadLink
{
    RoadPoint* Link = nullptr; // owned by the map that holds both points
    float SpacerLineWidth = 0.0f;
};
