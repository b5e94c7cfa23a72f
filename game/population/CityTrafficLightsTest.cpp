/*
 * Builds traffic lights on a small hand-made layout and on the generated game city, then checks
 * where their stop boxes lie and how their colours follow each other. The parameterised fixture
 * makes the layout first and builds the lights from it, so each test can work out the expected
 * result from the same streets. Lights come in pairs per crossing, z first and x second, and the
 * tests lean on that order when they index the vector. A last test without parameters counts the
 * posts of the small layout.
 */
#include "game/population/CityTrafficLights.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/city/CityConfig.h"
#include "game/city/CityGenerator.h"
#include "game/population/TrafficLight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using LightColor = TrafficLight::TrafficLightColor;

// A crossing at the origin: a two-way street north and south, one from the west, and a one-way street
// leading away east. A bend in the north street needs no light.
CityLayout SmallLayout()
{
    // The lists in the nodes are indices into roads. Road 2, {0, 3, 2, 0}, has two lanes from the
    // origin to the east node and none back. Node 0 has four roads and is the only crossing, since
    // node 1, the bend, has two.
    CityLayout city;
    city.roadHalfWidth = 7.0f;
    city.roadNodes = {{{0, 0, 0}, {0, 1, 2, 3}}, {{0, 0, 100}, {0, 4}}, {{0, 0, -100}, {1}},
                      {{100, 0, 0}, {2}},        {{-100, 0, 0}, {3}},   {{50, 0, 150}, {4}}};
    city.roads = {{0, 1, 2, 2}, {2, 0, 2, 2}, {0, 3, 2, 0}, {4, 0, 2, 2}, {1, 5, 2, 2}};
    return city;
}

// Read from the city's config at run time, so a change there changes which crossings this case
// covers.
CityLayout GameLayout()
{
    return CityGenerator::Generate(CityConfig::Load("config/City.json"), Vector3::Zero);
}

// One layout to test. It holds a function rather than a finished layout, so that nothing is
// generated while the static table is initialised, only in SetUp. The lane width places the test's
// probe points and is not passed to Build.
struct LayoutCase
{
    const char* name;
    std::function<CityLayout()> make;
    float laneWidth; // m
};

const LayoutCase LayoutCases[] = {
    {"Small", SmallLayout, 3.5f},
    {"Game", GameLayout, 3.5f},
};

class CityTrafficLightsTest : public testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        layout = GetParam().make();
        lights = CityTrafficLights::Build(root, layout);
    }

    // Whether a point lies inside one of the light's stop boxes, on or off.
    static bool InStopBox(const TrafficLight& light, const Vector3& point)
    {
        // The layer and trigger tests leave out a light's other colliders, which would otherwise
        // count as a blocked lane.
        const int layer = LayerTable::Project().NameToLayer(TrafficLight::TrafficObstaclesLayerName);
        for (const BoxCollider* box : light.GetGameObject().GetComponentsInChildren<BoxCollider>(true))
        {
            if (box->GetGameObject().GetLayer() != layer || !box->IsTrigger())
                continue;
            // Compared in the box's own space, so a box turned along its street needs no special
            // case; the point is inside when it is within half the size of the centre on all three
            // axes.
            const Vector3 local = box->GetTransform().InverseTransformPoint(point) - box->GetCenter();
            const Vector3 half = box->GetSize() * 0.5f;
            if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z)
                return true;
        }
        return false;
    }

    static int StopBoxCount(const TrafficLight& light)
    {
        int count = 0;
        for (const BoxCollider* box : light.GetGameObject().GetComponentsInChildren<BoxCollider>(true))
            count += box->IsTrigger() ? 1 : 0;
        return count;
    }

    // The runner has to stay ahead of root: members are initialised in the order of declaration,
    // and root is created in the runner's scene.
    HeadlessRunner runner;
    GameObject& root = runner.GetScene().CreateGameObject("TrafficLights");
    CityLayout layout;
    std::vector<TrafficLight*> lights;
};

TEST_P(CityTrafficLightsTest, APairAtEveryCrossingCoversItsIncomingLanesJustOutside)
{
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < layout.roadNodes.size(); ++i)
    {
        const RoadNode& node = layout.roadNodes[i];
        if (node.segments.size() < 3)
            continue;
        // Guards the two reads below. The third crossing has crossings == 2 and reads lights 4 and
        // 5, so the vector must hold at least six.
        ASSERT_LT(2 * crossings + 1, lights.size());
        const TrafficLight* pair[2] = {lights[2 * crossings], lights[2 * crossings + 1]};
        ++crossings;
        EXPECT_TRUE(pair[0]->RedFirst);
        EXPECT_FALSE(pair[1]->RedFirst);
        int incoming[2] = {0, 0};
        for (int index : node.segments)
        {
            const RoadSegment& road = layout.roads[static_cast<std::size_t>(index)];
            // Roads are stored once, from one end to the other. If this node is the start, cars
            // reach it on the backward lanes, otherwise on the forward ones.
            const bool outward = static_cast<std::size_t>(road.from) == i;
            const Vector3 far =
                layout.roadNodes[static_cast<std::size_t>(outward ? road.to : road.from)].position;
            const Vector3 out = (far - node.position).Normalized();
            // For the north arm out is (0, 0, 1), which gives (-1, 0, 0): a car driving south has
            // west on its right.
            const Vector3 right(-out.z, 0.0f, out.x); // of the cars coming in along -out
            const int lanes = outward ? road.lanesBackward : road.lanesForward;
            // The dominant axis picks the light, as an index into the pair: 0 for streets along z,
            // 1 for those along x. An exact diagonal falls to z.
            const int group = std::fabs(out.z) >= std::fabs(out.x) ? 0 : 1;
            incoming[group] += lanes > 0 ? 1 : 0;
            const std::string where = "node " + std::to_string(i) + " road " + std::to_string(index);
            // A street with no incoming lanes is still probed once, to show that no box stands
            // there.
            for (int lane = 1; lane <= std::max(lanes, 1); ++lane)
            {
                // Lane centres: with 3.5 m lanes the first lies 1.75 m from the middle of the
                // road, the second 5.25 m.
                const Vector3 across = right * ((static_cast<float>(lane) - 0.5f) * GetParam().laneWidth);
                // In the small layout this is 7.5 m from the node, half a metre outside the
                // crossing and 1 m above the road. The probes below move it 1 m inward, to 6.5 m,
                // and mirror it over the middle line, from 1.75 m to -1.75 m.
                const Vector3 atLine =
                    node.position + out * (layout.roadHalfWidth + 0.5f) + across + Vector3(0.0f, 1.0f, 0.0f);
                // The incoming lanes are covered; nothing stands on the crossing, nor in the lanes leaving.
                EXPECT_EQ(InStopBox(*pair[group], atLine), lanes > 0) << where << " lane " << lane;
                EXPECT_FALSE(InStopBox(*pair[group], atLine - out * 1.0f)) << where << " lane " << lane;
                EXPECT_FALSE(InStopBox(*pair[0], atLine - across * 2.0f)) << where << " lane " << lane;
                EXPECT_FALSE(InStopBox(*pair[1], atLine - across * 2.0f)) << where << " lane " << lane;
            }
        }
        // One box per incoming street, not per lane: the small layout expects two for z and one
        // for x.
        EXPECT_EQ(StopBoxCount(*pair[0]), incoming[0]) << "node " << i;
        EXPECT_EQ(StopBoxCount(*pair[1]), incoming[1]) << "node " << i;
    }
    // The loop only proves that the expected lights exist; the total rules out extra ones, and the
    // last check keeps a layout without crossings from passing with nothing tested.
    EXPECT_EQ(lights.size(), 2 * crossings);
    EXPECT_GT(crossings, 0u);
}

TEST_P(CityTrafficLightsTest, NeverGreenAgainstGreenOrYellowOverAPeriod)
{
    auto open = [](const TrafficLight& light) { return light.CurrentColor() == LightColor::Green; };
    // Yellow counts as moving, so green against yellow fails while yellow against yellow passes.
    auto moving = [](const TrafficLight& light) { return light.CurrentColor() != LightColor::Red; };
    int greens = 0;
    while (Time::CurrentTime() < 100.0f)
    {
        // The shortest phase, yellow, lasts 4 s, about 40 of these steps, so none slips by between
        // two samples.
        runner.Step(0.1f);
        for (std::size_t i = 0; i + 1 < lights.size(); i += 2)
        {
            const TrafficLight& z = *lights[i];
            const TrafficLight& x = *lights[i + 1];
            ASSERT_FALSE((open(z) && moving(x)) || (open(x) && moving(z)))
                << "crossing " << i / 2 << " at " << Time::CurrentTime() << " s";
            greens += open(z) ? 1 : 0;
        }
    }
    // Lights stuck on red would satisfy the check above. The z lights start on red, so a green one
    // also shows that the cycle turns.
    EXPECT_GT(greens, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CityTrafficLightsTest, testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CityTrafficLightsSmall, NoLightAtABendAndNoneForAOneWayStreetLeadingAway)
{
    HeadlessRunner runner;
    GameObject& root = runner.GetScene().CreateGameObject("TrafficLights");
    const std::vector<TrafficLight*> lights = CityTrafficLights::Build(root, SmallLayout());

    // Must stop the test on failure, since the loop below indexes both lights.
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(root.GetTransform().GetChildCount(), 1u);
    // North and south come in along z; of the x arms only the west one has lanes toward the crossing.
    int posts[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        const Transform& light = lights[static_cast<std::size_t>(i)]->GetTransform();
        for (std::size_t c = 0; c < light.GetChildCount(); ++c)
            posts[i] += light.GetChild(c).GetGameObject().GetName().ends_with("Post") ? 1 : 0;
    }
    EXPECT_EQ(posts[0], 2);
    EXPECT_EQ(posts[1], 1);
}
} // namespace
