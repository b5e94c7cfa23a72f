/*
 * Labels the road points with their distance to one goal and reads routes off the chain of next
 * points. Init builds the table of incoming links, RecalculateLabels spreads the labels over it,
 * Algorithm tells whether the start was reached, and ReconstructPath walks the chain. Labels are
 * reused as long as the goal stays the same, so whatever changes the links or positions must be
 * followed by Init.
 */
#include "game/ui/AlgorithmDijkstra.h"

#include "engine/core/Log.h"
#include "game/population/RoadPoint.h"
#include "game/ui/BinaryMinHeap.h"

#include <limits>
#include <stdexcept>

// Compares distances only; labels of different points at the same distance are equal.
int AlgorithmDijkstra::Label::CompareTo(const Label* other) const
{
    if (!other)
        throw std::invalid_argument("Object is not a Label");
    if (Distance < other->Distance)
        return -1;
    return Distance > other->Distance ? 1 : 0;
}

void AlgorithmDijkstra::Init(const std::vector<RoadPoint*>& graph, bool useQwest)
{
    PathFinderAlgorithm::Init(graph, useQwest);
    qwest = useQwest;
    // Forgetting the goal forces a new labelling, even if the next query names the same point.
    currentGoal = nullptr;
    incoming.clear();
    for (RoadPoint* point : AllNodes)
        if (point)
            for (const RoadLink& link : point->RoadLinks)
                if (link.Link) // a broken link was reported when the map reached the GPS
                    incoming[link.Link].push_back(point);
}

float& AlgorithmDijkstra::Distance(RoadPoint& point) const
{
    return qwest ? point.DijkstraDistQwest : point.DijkstraDistUser;
}

RoadPoint*& AlgorithmDijkstra::Next(RoadPoint& point) const
{
    return qwest ? point.NextPointToQwest : point.NextPointToUserpoint;
}

bool AlgorithmDijkstra::Algorithm(RoadPoint* start, RoadPoint* goal)
{
    RecalculateLabels(goal);
    // A label still at infinity means that no chain of links leads from the start to the goal.
    return Distance(*start) < std::numeric_limits<float>::infinity();
}

void AlgorithmDijkstra::SetInfinityDistance()
{
    for (RoadPoint* point : AllNodes)
        if (point)
        {
            Distance(*point) = std::numeric_limits<float>::infinity();
            Next(*point) = nullptr;
        }
}

void AlgorithmDijkstra::RecalculateLabels(RoadPoint* goal)
{
    if (!goal)
    {
        Log::Error("null goal");
        return;
    }
    if (goal == currentGoal)
        return;
    currentGoal = goal;
    BinaryMinHeap<Label> heap;
    SetInfinityDistance();
    Distance(*goal) = 0.0f;
    Next(*goal) = nullptr;
    heap.AddItem(Label(0.0f, goal));
    while (!heap.IsEmpty())
    {
        Label lowest = heap.ExtractRootItem();
        RoadPoint& point = *lowest.Node;
        // A point whose label improves is added again rather than moved, so its older entry
        // surfaces later with a larger distance and is dropped.
        if (!heap.IsEmpty() && lowest.Distance > Distance(point))
            continue;
        auto found = incoming.find(&point);
        if (found == incoming.end())
            continue;
        for (RoadPoint* from : found->second)
        {
            float distance = lowest.Distance + Vector3::Distance(point.Point, from->Point);
            // A zero-length link would give two points the same label and a chain that can loop.
            if (distance == Distance(point))
                distance += MinDifference;
            // Strictly less, so of two equally long ways the one found first stays.
            if (distance < Distance(*from))
            {
                Distance(*from) = distance;
                Next(*from) = &point;
                heap.AddItem(Label(distance, from));
            }
        }
    }
}

void AlgorithmDijkstra::ReconstructPath(RoadPoint* start, RoadPoint* goal)
{
    if (!Path)
        Path = RoadPath();
    Path->clear();
    RoadPoint* current = start;
    while (current != goal)
    {
        // A null next point means the chain broke off before the goal. The size is tested before
        // each push, so at most 1000 points can precede the goal.
        if (!current || static_cast<int>(Path->size()) >= MaxCycleDurability)
        {
            Log::Error("Endless cycle!");
            // Drops the partial route, so a failed walk leaves no path at all.
            Path.reset();
            return;
        }
        Path->push_back(current);
        current = Next(*current);
    }
    Path->push_back(goal);
}
