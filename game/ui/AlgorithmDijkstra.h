#pragma once

#include "game/ui/PathFinderAlgorithm.h"

#include <unordered_map>
#include <vector>

// Dijkstra's search run backward from the goal: every point's label is its road distance to the goal,
// and its next point the first step of the way there. The labels live in the points themselves, the
// quest route's and the user-mark route's in separate fields, so the two finders never disturb each
// other and a new start under the same goal only walks the next-point chain again.
//
// The vehicle map is one-way where a street is: a point's label spreads to the points whose links
// lead INTO it, so the chain of next points follows the links in their driving direction.
class AlgorithmDijkstra : public PathFinderAlgorithm
{
public:
    static constexpr float MinDifference = 0.0001f;
    static constexpr int MaxCycleDurability = 1000;

    class Label
    {
    public:
        Label() = default;
        Label(float distance, RoadPoint* node) : Distance(distance), Node(node) {}

        // Throws "Object is not a Label" for a missing one.
        int CompareTo(const Label* other) const;

        float Distance = 0.0f;
        RoadPoint* Node = nullptr;
    };

    void Init(const std::vector<RoadPoint*>& graph, bool qwest) override;
    bool PathIsInverted() const override { return false; }
    void RecalculateLabels(RoadPoint* goal);
    void SetInfinityDistance();

protected:
    bool Algorithm(RoadPoint* start, RoadPoint* goal) override;
    void ReconstructPath(RoadPoint* start, RoadPoint* goal) override;

private:
    float& Distance(RoadPoint& point) const;
    RoadPoint*& Next(RoadPoint& point) const;

    RoadPoint* currentGoal = nullptr;
    bool qwest = false;
    std::unordered_map<const RoadPoint*, std::vector<RoadPoint*>> incoming;
};
