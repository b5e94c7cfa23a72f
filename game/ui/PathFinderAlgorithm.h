#pragma once

#include <optional>
#include <vector>

struct RoadPoint;

// A shortest-way finder over the vehicle road map, remembering its last query: a repeated (start,
// goal) pair, a failed one included, costs nothing.
class PathFinderAlgorithm
{
public:
    using RoadPath = std::vector<RoadPoint*>;

    virtual ~PathFinderAlgorithm() = default;

    virtual bool PathIsInverted() const = 0; // true when Path runs from the goal to the start
    virtual void Init(const std::vector<RoadPoint*>& graph, bool qwest);
    // The way from start to goal, or null when there is none; owned by the finder until its next query.
    const RoadPath* GetPath(RoadPoint* start, RoadPoint* goal);
    bool TestAlgorithm(RoadPoint* start, RoadPoint* goal) { return Algorithm(start, goal); }
    void ShowPathDistance() const;

    const std::optional<RoadPath>& GetLastPath() const { return Path; }

protected:
    virtual bool Algorithm(RoadPoint* start, RoadPoint* goal) = 0;
    virtual void ReconstructPath(RoadPoint* start, RoadPoint* goal) = 0;

    std::vector<RoadPoint*> AllNodes;
    std::optional<RoadPath> Path;

private:
    RoadPoint* oldStart = nullptr;
    RoadPoint* oldGoal = nullptr;
};
