#include "game/population/CityTrafficLights.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/CityBuilder.h"
#include "game/population/TrafficLight.h"

#include <cmath>
#include <string>

static const bool cityTrafficLightsType = ComponentTypes::Register<CityTrafficLights>("CityTrafficLights");

namespace
{
using Color3 = TrafficLight::TrafficLightColor;

// A crossing joins three streets or more; two segments meeting make a bend, which needs no light.
constexpr std::size_t CrossingSegments = 3;
// The post stands this far in from the kerbs of its corner, clear of the street's lamps at the kerb.
constexpr float PostInset = 0.9f;
constexpr float PostHeight = 3.2f;
constexpr float LampSize = 0.42f;
constexpr float LampSpacing = 0.48f;

const Color PostColour(0.16f, 0.17f, 0.18f);
const Color LitColours[] = {{1.0f, 0.12f, 0.08f}, {1.0f, 0.78f, 0.1f}, {0.15f, 1.0f, 0.35f}};

GameObject& MakeChild(GameObject& parent, const std::string& name)
{
    GameObject& child = parent.GetScene().CreateGameObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

GameObject& MakeShape(GameObject& parent, const std::string& name, const Vector3& localCentre,
                      const Vector3& size, Material& material)
{
    GameObject& shape = MakeChild(parent, name);
    shape.GetTransform().SetLocalPosition(localCentre);
    shape.GetTransform().SetLocalScale(size);
    shape.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
    shape.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
    return shape;
}

// Right of a travel direction on the ground: +x for travel along +z.
Vector3 RightOf(const Vector3& travel)
{
    return Vector3(travel.z, 0.0f, -travel.x);
}

struct Arm
{
    Vector3 out;     // from the crossing along the street, unit
    int lanesToward; // lanes that lead into the crossing
};

// One light's objects: a list per colour, red first, filled arm by arm.
struct LightGroups
{
    std::vector<Ref<GameObject>> lamps[3];
    std::vector<Ref<GameObject>> boxes;
};

void BuildArm(GameObject& light, const std::string& name, const Vector3& centre, const Arm& arm,
              const CityLayout& layout, int obstacleLayer, LightGroups& groups)
{
    const float half = layout.roadHalfWidth;
    const Vector3 right = RightOf(-arm.out); // of the cars coming in
    const Quaternion facingOut = Quaternion::LookRotation(arm.out);

    // Across the incoming lanes, which fill the street's right half, its near face on the crossing's edge.
    GameObject& box = MakeChild(light, name + " StopBox");
    box.SetLayer(obstacleLayer);
    box.GetTransform().SetPosition(centre + arm.out * (half + CityTrafficLights::StopBoxDepth * 0.5f) +
                                   right * (half * 0.5f) +
                                   Vector3(0.0f, CityTrafficLights::StopBoxHeight * 0.5f, 0.0f));
    box.GetTransform().SetRotation(facingOut);
    BoxCollider& trigger = box.AddComponent<BoxCollider>();
    trigger.SetSize(Vector3(half, CityTrafficLights::StopBoxHeight, CityTrafficLights::StopBoxDepth));
    trigger.SetTrigger(true);
    groups.boxes.push_back(&box);

    // The post faces the cars it stops, from the corner on their right before the crossing.
    GameObject& post = MakeChild(light, name + " Post");
    post.GetTransform().SetPosition(centre + arm.out * (half + PostInset) + right * (half + PostInset));
    post.GetTransform().SetRotation(facingOut);
    Material& postMaterial = MaterialCache::Get("Diffuse", PostColour);
    MakeShape(post, "Pole", Vector3(0.0f, PostHeight * 0.5f, 0.0f), Vector3(0.14f, PostHeight, 0.14f),
              postMaterial);
    const float headHeight = LampSpacing * 3.0f + 0.1f;
    MakeShape(post, "Head", Vector3(0.0f, PostHeight + headHeight * 0.5f - 0.2f, 0.0f),
              Vector3(LampSize + 0.12f, headHeight, 0.24f), postMaterial);
    for (int colour = 0; colour < 3; ++colour)
    {
        // Red on top, green at the bottom.
        const float y =
            PostHeight - 0.2f + headHeight - 0.05f - LampSpacing * (static_cast<float>(colour) + 0.5f);
        GameObject& lamp =
            MakeShape(post, "Lamp", Vector3(0.0f, y, 0.14f), Vector3(LampSize, LampSize, 0.02f),
                      MaterialCache::Get("Unlit/Color", LitColours[colour]));
        groups.lamps[colour].push_back(&lamp);
    }
}

TrafficLight& MakeLight(GameObject& object, bool redFirst, const LightGroups& groups)
{
    TrafficLight& light = object.AddComponent<TrafficLight>();
    light.RedFirst = redFirst;
    std::vector<Ref<GameObject>> red = groups.lamps[0];
    red.insert(red.end(), groups.boxes.begin(), groups.boxes.end());
    std::vector<Ref<GameObject>> yellow = groups.lamps[1];
    yellow.insert(yellow.end(), groups.boxes.begin(), groups.boxes.end());
    light.LightAndObjects = {
        {Color3::Red, CityTrafficLights::RedTime, std::move(red)},
        {Color3::Yellow, CityTrafficLights::YellowTime, std::move(yellow)},
        {Color3::Green, CityTrafficLights::GreenTime, groups.lamps[2]},
    };
    return light;
}
} // namespace

int CityTrafficLights::GetExecutionPriority() const
{
    return -900;
}

void CityTrafficLights::OnCreate()
{
    const CityBuilder* city = GetGameObject().GetScene().FindObjectOfType<CityBuilder>();
    if (!city)
    {
        Log::Error("CityTrafficLights on '", GetName(),
                   "': the scene has no city, so it has no traffic lights");
        return;
    }
    for (TrafficLight* light : Build(GetGameObject(), city->GetLayout()))
        lights.push_back(light);
}

std::vector<TrafficLight*> CityTrafficLights::Build(GameObject& root, const CityLayout& layout)
{
    std::vector<TrafficLight*> built;
    const int obstacleLayer = LayerTable::Project().NameToLayer(TrafficLight::TrafficObstaclesLayerName);
    if (obstacleLayer < 0)
    {
        Log::Error("CityTrafficLights: the layer table has no layer '",
                   TrafficLight::TrafficObstaclesLayerName, "', so the city has no traffic lights");
        return built;
    }
    for (std::size_t i = 0; i < layout.roadNodes.size(); ++i)
    {
        const RoadNode& node = layout.roadNodes[i];
        if (node.segments.size() < CrossingSegments)
            continue;
        GameObject& crossing = MakeChild(root, "Crossing " + std::to_string(i));
        crossing.GetTransform().SetPosition(node.position);
        // Built inactive, so that each light reads its entries when it first wakes.
        GameObject* objects[2] = {&MakeChild(crossing, "LightZ"), &MakeChild(crossing, "LightX")};
        LightGroups groups[2];
        for (GameObject* object : objects)
            object->SetActive(false);
        for (int index : node.segments)
        {
            const RoadSegment& road = layout.roads[static_cast<std::size_t>(index)];
            const bool outward = static_cast<std::size_t>(road.from) == i;
            const Vector3& far =
                layout.roadNodes[static_cast<std::size_t>(outward ? road.to : road.from)].position;
            const Arm arm{(far - node.position).Normalized(),
                          outward ? road.lanesBackward : road.lanesForward};
            if (arm.lanesToward <= 0)
                continue; // a one-way street leading away: nobody comes in to stop
            const int group = std::fabs(arm.out.z) >= std::fabs(arm.out.x) ? 0 : 1;
            BuildArm(*objects[group], "Arm " + std::to_string(index), node.position, arm, layout,
                     obstacleLayer, groups[group]);
        }
        for (int group = 0; group < 2; ++group)
        {
            TrafficLight& light = MakeLight(*objects[group], group == 0, groups[group]);
            objects[group]->SetActive(true);
            built.push_back(&light);
        }
    }
    return built;
}
