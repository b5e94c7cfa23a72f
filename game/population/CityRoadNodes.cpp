/*
 * Turns a city layout into temporary node objects and those into the two road map texts. Each
 * builder first makes a node per layout entry, in the same order, and then links them, so layout
 * indices serve directly as node indices. WriteRoadMaps runs both builders, converts the results
 * with one preprocessor and destroys the objects.
 */
#include "game/population/CityRoadNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/population/Node.h"
#include "game/population/RoadMapPreprocessor.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace
{
// A crossing joins three streets or more; two segments meeting make a bend.
constexpr std::size_t CrossingSegments = 3;

Node& AddNode(GameObject& root, const std::string& name, const Vector3& position)
{
    GameObject& object = root.GetScene().CreateGameObject(name);
    object.GetTransform().SetParent(&root.GetTransform());
    object.GetTransform().SetPosition(position);
    return object.AddComponent<Node>();
}
} // namespace

std::vector<Node*> CityRoadNodes::BuildVehicleNodes(GameObject& root, const CityLayout& layout)
{
    std::vector<Node*> nodes;
    nodes.reserve(layout.roadNodes.size());
    // All nodes exist before any is linked, because a road may lead to a node later in the list.
    for (std::size_t i = 0; i < layout.roadNodes.size(); ++i)
        nodes.push_back(&AddNode(root, "RoadNode " + std::to_string(i), layout.roadNodes[i].position));
    for (std::size_t i = 0; i < layout.roadNodes.size(); ++i)
    {
        Node& node = *nodes[i];
        const RoadNode& crossing = layout.roadNodes[i];
        node.SpeedLimit = crossing.segments.size() >= CrossingSegments
                              ? CrossingSpeedLimit
                              : std::numeric_limits<float>::infinity();
        int lanes = 0;
        for (int index : crossing.segments)
        {
            const RoadSegment& road = layout.roads[static_cast<std::size_t>(index)];
            // Each road is seen from both its ends. Take one from node 4 to node 7 with 2 lanes
            // forward and 0 backward: at 4 it is outward, has 2 lanes away and links to 7; at 7 it
            // has 0 lanes away and gives no link.
            const bool outward = static_cast<std::size_t>(road.from) == i;
            const int lanesAway = outward ? road.lanesForward : road.lanesBackward;
            // The widest single direction of the roads meeting here, not the sum of both: 2 lanes
            // each way count as 2.
            lanes = std::max({lanes, road.lanesForward, road.lanesBackward});
            // Lane 1 starts at the axis, so there is no spacer.
            if (lanesAway > 0)
                node.NodeLinks.push_back(
                    {nodes[static_cast<std::size_t>(outward ? road.to : road.from)], 0.0f});
        }
        node.LineCount = lanes;
    }
    return nodes;
}

std::vector<Node*> CityRoadNodes::BuildPedestrianNodes(GameObject& root, const CityLayout& layout)
{
    std::vector<Node*> nodes;
    nodes.reserve(layout.sidewalks.size());
    for (std::size_t i = 0; i < layout.sidewalks.size(); ++i)
    {
        Node& node = AddNode(root, "SidewalkNode " + std::to_string(i), layout.sidewalks[i].position);
        node.LineCount = SidewalkLineCount;
        nodes.push_back(&node);
    }
    // Links are copied just as the layout lists them, each in its own direction.
    for (std::size_t i = 0; i < layout.sidewalks.size(); ++i)
        for (int linked : layout.sidewalks[i].links)
            nodes[i]->NodeLinks.push_back({nodes[static_cast<std::size_t>(linked)], 0.0f});
    return nodes;
}

CityRoadNodes::RoadMapTexts CityRoadNodes::WriteRoadMaps(Scene& scene, const CityLayout& layout)
{
    GameObject& vehicleRoot = scene.CreateGameObject(VehicleNodesName);
    GameObject& pedestrianRoot = scene.CreateGameObject(PedestrianNodesName);
    RoadMapPreprocessor& preprocessor = vehicleRoot.AddComponent<RoadMapPreprocessor>();
    RoadMapTexts texts;
    texts.vehicle = preprocessor.PrebuildRoadPoints(BuildVehicleNodes(vehicleRoot, layout));
    // Walkers go both ways everywhere; the streets keep their one-way links.
    std::vector<Node*> pedestrianNodes = BuildPedestrianNodes(pedestrianRoot, layout);
    RoadMapPreprocessor::CureNodes(pedestrianNodes);
    texts.pedestrian = preprocessor.PrebuildRoadPoints(pedestrianNodes);
    // The preprocessor sits on the vehicle root and also converts the walkers' nodes, so both
    // roots stay until both texts are done. The node pointers are invalid from here on.
    Object::DestroyImmediate(vehicleRoot);
    Object::DestroyImmediate(pedestrianRoot);
    return texts;
}
