#include "game/population/RoadMapPreprocessor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Transform.h"
#include "game/population/Node.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/TrafficManager.h"

#include <algorithm>
#include <cmath>

static const bool roadMapPreprocessorType =
    ComponentTypes::Register<RoadMapPreprocessor>("RoadMapPreprocessor");

namespace
{
RoadLink* FirstLinkTo(RoadPoint& from, const RoadPoint* to)
{
    auto found = std::find_if(from.RoadLinks.begin(), from.RoadLinks.end(),
                              [to](const RoadLink& link) { return link.Link == to; });
    return found == from.RoadLinks.end() ? nullptr : &*found;
}
} // namespace

void RoadMapPreprocessor::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("Rebuild", &RoadMapPreprocessor::Rebuild);
}

void RoadMapPreprocessor::CureNodes(const std::vector<Node*>& nodes)
{
    for (Node* node : nodes)
    {
        if (!node)
            continue;
        std::vector<std::size_t> broken;
        for (std::size_t j = 0; j < node->NodeLinks.size(); ++j)
        {
            Node* linked = node->NodeLinks[j].Link.Get();
            if (!linked || linked == node)
            {
                broken.push_back(j);
                continue;
            }
            std::vector<Node*> back = linked->GetLinkedNodesList();
            if (std::find(back.begin(), back.end(), node) == back.end())
                linked->NodeLinks.push_back({node, node->NodeLinks[j].SpacerLineWidth});
        }
        // Highest index first, so the indices still to go keep their meaning.
        for (auto j = broken.rbegin(); j != broken.rend(); ++j)
            node->NodeLinks.erase(node->NodeLinks.begin() + static_cast<long>(*j));
    }
}

std::string RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>& nodes)
{
    usedNodes.clear();
    nodeToPoints.Clear();
    points.Clear();
    created.clear();
    for (Node* node : nodes)
        NodeBypass(node);
    usedRPs.clear();
    // Only the nodes' own points are walked; the points the splitting adds are done as they come.
    std::vector<RoadPoint*> nodePoints;
    nodePoints.reserve(nodeToPoints.Size());
    for (const auto& [node, point] : nodeToPoints)
        nodePoints.push_back(point);
    for (RoadPoint* point : nodePoints)
        RoadPointDistanceBypass(point);
    return RoadMapDocument::WriteRoadMap(std::vector<RoadPoint*>(points.begin(), points.end()));
}

RoadPoint& RoadMapPreprocessor::CreatePoint(const Node& node)
{
    created.push_back(std::make_unique<RoadPoint>());
    RoadPoint& point = *created.back();
    point.Point = node.GetTransform().GetPosition();
    point.LineCount = node.LineCount;
    point.SpeedLimit =
        node.SpeedLimit == std::numeric_limits<float>::infinity() ? RoadPoint::NoSpeedLimit : node.SpeedLimit;
    point.RoadLinks.reserve(node.NodeLinks.size());
    points.Add(&point);
    nodeToPoints.Set(&node, &point); // before its links are followed, so a cycle finds it
    return point;
}

// Depth first, in the order a recursion would create the points, but on a stack of its own: a
// city's chain of nodes runs hundreds deep.
void RoadMapPreprocessor::NodeBypass(Node* node)
{
    struct Visit
    {
        const Node* node;
        RoadPoint* point;
        std::vector<Node*> linked;
        std::size_t next = 0;
    };
    std::vector<Visit> stack;
    auto enter = [&](Node* entered) {
        if (!entered || usedNodes.contains(entered) || entered->NodeLinks.empty())
            return false;
        usedNodes.insert(entered);
        RoadPoint& point = CreatePoint(*entered);
        stack.push_back({entered, &point, entered->GetLinkedNodesList()});
        return true;
    };
    enter(node);
    while (!stack.empty())
    {
        Visit& visit = stack.back();
        if (visit.next == visit.linked.size())
        {
            stack.pop_back();
            continue;
        }
        Node* linked = visit.linked[visit.next];
        if (enter(linked))
            continue; // its point first; this link is stored when the walk comes back here
        ++visit.next;
        RoadPoint* const* target = linked ? nodeToPoints.Find(linked) : nullptr;
        if (!target)
        {
            Log::Error("RoadMapPreprocessor: the link from '", visit.node->GetName(), "' to '",
                       linked ? linked->GetName() : std::string("nothing"),
                       "' is refused: that node has no links of its own, so it has no road point");
            continue;
        }
        visit.point->RoadLinks.push_back({*target, visit.node->GetSpaceLineWidthToNode(linked)});
    }
}

void RoadMapPreprocessor::RoadPointDistanceBypass(RoadPoint* rp)
{
    if (!rp || !usedRPs.insert(rp).second)
        return;
    for (std::size_t k = 0; k < rp->RoadLinks.size(); ++k)
    {
        RoadPoint* to = rp->RoadLinks[k].Link;
        bool linksBack = FirstLinkTo(*to, rp) != nullptr;
        if (linksBack && usedRPs.contains(to))
            continue; // split from the other end already
        float distance = Vector3::Distance(rp->Point, to->Point);
        if (distance > TrafficManager::NodesMaxDistance)
            SplitLink(*rp, k, distance, linksBack);
    }
}

RoadPoint& RoadMapPreprocessor::InsertPoint(const RoadPoint& rp, const Vector3& position)
{
    created.push_back(std::make_unique<RoadPoint>());
    RoadPoint& point = *created.back();
    point.Point = position;
    point.LineCount = rp.LineCount;
    point.SpeedLimit = RoadPoint::NoSpeedLimit;
    usedRPs.insert(&point);
    points.Add(&point);
    return point;
}

// A two-way link becomes a chain whose pieces carry the mean of the two ends' spacers both ways;
// each inserted point links back at index 0 and on at index 1. A one-way chain keeps the source's
// spacer and links only on. The ends keep their own link objects, re-pointed.
void RoadMapPreprocessor::SplitLink(RoadPoint& rp, std::size_t k, float distance, bool linksBack)
{
    RoadPoint* to = rp.RoadLinks[k].Link;
    Vector3 direction = (to->Point - rp.Point).Normalized();
    int count = std::max(1, static_cast<int>(distance / TrafficManager::NodesMaxDistance));
    float step = distance / static_cast<float>(count + 1);
    float spacer = linksBack ? (to->GetSpaceLineWidthToNode(&rp) + rp.GetSpaceLineWidthToNode(to)) * 0.5f
                             : rp.GetSpaceLineWidthToNode(to);
    RoadPoint* previous = &rp;
    for (int i = 1; i <= count; ++i)
    {
        RoadPoint& inserted = InsertPoint(rp, rp.Point + direction * step * static_cast<float>(i));
        if (linksBack)
            inserted.RoadLinks.push_back({previous, spacer});
        if (previous == &rp)
            rp.RoadLinks[k] = {&inserted, spacer};
        else
            previous->RoadLinks.push_back({&inserted, spacer});
        previous = &inserted;
    }
    if (linksBack)
        *FirstLinkTo(*to, &rp) = {previous, spacer};
    previous->RoadLinks.push_back({to, spacer});
}
