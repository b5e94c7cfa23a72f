#pragma once

#include "game/city/CityLayout.h"

#include <string>
#include <vector>

class GameObject;
class Node;
class Scene;

// The city's two road graphs as road-editor nodes, and the maps they convert to. The vehicle map
// follows the streets' axes, one-way streets linked one way; the walkers' map follows the middle of
// the sidewalks around each block and across the crossings.
class CityRoadNodes
{
public:
    static constexpr const char* VehicleNodesName = "VehicleNodes";
    static constexpr const char* PedestrianNodesName = "PedestrianNodes";
    static constexpr float CrossingSpeedLimit = 50.0f; // km/h where streets cross
    // At 0.3 m a line, two lines keep walkers within about 0.6 m of the sidewalk's middle, clear of
    // the lamps at the kerb.
    static constexpr int SidewalkLineCount = 2;

    // One node per road node of the layout, in its order, under root (named VehicleNodesName).
    static std::vector<Node*> BuildVehicleNodes(GameObject& root, const CityLayout& layout);
    // One node per sidewalk node, linked both ways, under root (named PedestrianNodesName).
    static std::vector<Node*> BuildPedestrianNodes(GameObject& root, const CityLayout& layout);

    struct RoadMapTexts
    {
        std::string vehicle;
        std::string pedestrian;
    };
    // Both maps' texts for a layout; the nodes it raises in the scene are gone again afterwards.
    static RoadMapTexts WriteRoadMaps(Scene& scene, const CityLayout& layout);
};
