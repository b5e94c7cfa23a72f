#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedSet.h"
#include "game/population/RoadPoint.h"

#include <string>
#include <unordered_set>
#include <vector>

class Node;

// The road editor's converter: turns the nodes of one map into road points, splits every link
// longer than TrafficManager::NodesMaxDistance into even pieces, and gives the map's text.
//
// One-way links stay one-way: a node whose target has no link back gets a single forward link, a
// long one is split into a chain of points that each carry one link forward, and a one-way link to
// a node without links of its own has no point to lead to and is refused with a logged error.
// CureNodes makes a map two-way first where that is wanted (the walkers' map).
class RoadMapPreprocessor : public Component
{
public:
    void ListMethods(MethodList& methods) override;

    // Adds each missing reverse link (with the same spacer) and drops null links and links of a
    // node to itself.
    static void CureNodes(const std::vector<Node*>& nodes);
    // Converts, splits and writes one map: its points in order of creation.
    std::string PrebuildRoadPoints(const std::vector<Node*>& nodes);
    // Converts a node and, depth first, every node it reaches that has no point yet.
    void NodeBypass(Node* node);
    // Splits the long links of a point that the other end has not split already.
    void RoadPointDistanceBypass(RoadPoint* rp);
    void Rebuild() {} // the editor's button; the game has nothing to rebuild

private:
    RoadPoint& CreatePoint(const Node& node);
    RoadPoint& InsertPoint(const RoadPoint& rp, const Vector3& position);
    void SplitLink(RoadPoint& rp, std::size_t k, float distance, bool linksBack);

    RoadPointArray created; // owns every point of the last conversion
    OrderedSet<RoadPoint*> points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const RoadPoint*> usedRPs;
    OrderedMap<const Node*, RoadPoint*> nodeToPoints;
};
