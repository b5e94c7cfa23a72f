/*
 * Answers route queries on behalf of a concrete search: GetPath runs Algorithm, has
 * ReconstructPath leave the route in Path, and reuses that result until the pair changes or Init
 * brings a new graph.
 */
#include "game/ui/PathFinderAlgorithm.h"

#include "engine/core/Log.h"
#include "game/population/RoadPoint.h"

void PathFinderAlgorithm::Init(const std::vector<RoadPoint*>& graph, bool)
{
    AllNodes = graph;
    Path = RoadPath();
    oldStart = nullptr;
    oldGoal = nullptr;
}

const PathFinderAlgorithm::RoadPath* PathFinderAlgorithm::GetPath(RoadPoint* start, RoadPoint* goal)
{
    if (!start || !goal)
    {
        Log::Error("null Node");
        return nullptr;
    }
    if (start == oldStart && goal == oldGoal)
        return Path ? &*Path : nullptr;
    // Recorded before the search, so a failed pair is remembered too and its repeat finds Path
    // empty.
    oldStart = start;
    oldGoal = goal;
    if (!Algorithm(start, goal))
    {
        Path.reset();
        return nullptr;
    }
    ReconstructPath(start, goal);
    return Path ? &*Path : nullptr;
}

void PathFinderAlgorithm::ShowPathDistance() const
{
    float distance = 0.0f;
    if (Path)
        for (size_t i = 1; i < Path->size(); ++i)
            distance += Vector3::Distance((*Path)[i - 1]->Point, (*Path)[i]->Point);
    Log::Info("Path distance: ", distance);
}
