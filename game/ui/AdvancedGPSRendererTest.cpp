/*
 * Builds a ribbon in a headless scene, gives it routes and reads the mesh back. The tests cover
 * the growth of the buffers, the side each even vertex lies on, and what a too short or a missing
 * route leaves behind. Expected sizes follow from the growth formulas in the renderer, so changing
 * the spare room there means changing the numbers here.
 */
#include "game/ui/AdvancedGPSRenderer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <optional>

class AdvancedGPSRendererTest : public testing::Test
{
protected:
    AdvancedGPSRenderer& Make()
    {
        // The renderer has to be there first, since OnStart looks it up once and keeps the
        // pointer.
        object.AddComponent<MeshRenderer>();
        AdvancedGPSRenderer& made = object.AddComponent<AdvancedGPSRenderer>();
        runner.Step();
        return made;
    }

    // Members are initialized in this order: Make needs the object, and the object needs the
    // runner's scene.
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Ribbon");
    AdvancedGPSRenderer& ribbon = Make();
};

TEST_F(AdvancedGPSRendererTest, LongRouteGrowsBothBuffersWithSpareRoomThatCollapses)
{
    std::vector<Vector3> route;
    // One point more than DefaultPathLenght, so both buffers must grow. The alternating z makes
    // every inner point a corner.
    for (int i = 0; i < 61; ++i)
        route.emplace_back(static_cast<float>(i) * 10.0f, 0.0f, static_cast<float>(i % 2));
    ribbon.SetPositions(route);
    const Mesh& mesh = *ribbon.GetMesh();
    // 2 * 61 + 20 vertices and 6 * 61 + 48 indices.
    ASSERT_EQ(mesh.GetVertexCount(), 142);
    ASSERT_EQ(mesh.GetTriangles().size(), 414u);
    for (size_t i = 6 * 60; i < 414; ++i)
        EXPECT_EQ(mesh.GetTriangles()[i], 0) << i;
    // The 61 points fill vertices 0 to 121; the rest is spare.
    for (int i = 122; i < 142; ++i)
        EXPECT_EQ(mesh.GetVertices()[i], Vector3::Zero) << i;
    EXPECT_EQ(mesh.GetVertices()[0].y, ribbon.Y);

    ribbon.SetPositions(std::vector<Vector3>{Vector3(0, 0, 0), Vector3(0, 0, 10)});
    EXPECT_EQ(mesh.GetVertexCount(), 142) << "a shorter route keeps the buffers";
    // Two points use indices 0 to 5 only. Index 6 held 5 for the long route, so a 0 shows that the
    // tail was wiped.
    EXPECT_EQ(mesh.GetTriangles()[6], 0);
}

// Which side of the route each vertex of a pair lies on: the even vertices on one side throughout.
TEST_F(AdvancedGPSRendererTest, PairsKeepTheirSidesOnCoincidingStartsAndStraightRuns)
{
    struct Case
    {
        const char* name;
        std::vector<Vector3> route;
    };
    const Case cases[] = {
        {"straight", {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)}},
        {"coinciding start", {Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)}},
        {"left turn", {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(-10, 0, 10)}},
        {"right turn", {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)}},
    };
    for (const Case& c : cases)
    {
        ribbon.SetPositions(c.route);
        const std::vector<Vector3>& v = ribbon.GetMesh()->GetVertices();
        // Taking away the route point and the ribbon's height leaves only the sideways offset.
        auto evenOffset = [&](size_t i) { return v[2 * i] - Vector3(c.route[i].x, ribbon.Y, c.route[i].z); };
        // A step of length 0 has no perpendicular, so a coinciding start has no width there.
        size_t first = c.route[0] == c.route[1] ? 1 : 0;
        // A positive dot product means that neighbouring pairs have their even vertices on the
        // same side. A coinciding start begins with pairs 1 and 2.
        for (size_t i = first + 1; i < c.route.size(); ++i)
            EXPECT_GT(Vector3::Dot(evenOffset(i - 1), evenOffset(i)), 0.0f) << c.name << ": pair " << i << " swapped sides";
        if (std::string(c.name) == "straight")
        {
            EXPECT_NEAR(evenOffset(1).Magnitude(), ribbon.Width / 2, 1e-4f);
            EXPECT_NEAR(evenOffset(1).z, 0.0f, 1e-5f) << "the first step's perpendicular";
        }
    }
}

TEST_F(AdvancedGPSRendererTest, ShortRouteKeepsTheOldRibbonAndNoRouteHidesIt)
{
    ribbon.SetPositions(std::vector<Vector3>{Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(5, 0, 20)});
    // A copy, to compare with the mesh after the refused route and again after the missing one.
    std::vector<Vector3> before = ribbon.GetMesh()->GetVertices();
    LogCapture log;
    ribbon.SetPositions(std::vector<Vector3>{Vector3(1, 0, 1)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Less than two positions"));
    EXPECT_EQ(ribbon.GetMesh()->GetVertices(), before);
    EXPECT_TRUE(object.GetComponent<MeshRenderer>()->IsEnabled());

    ribbon.SetPositions(std::nullopt);
    EXPECT_FALSE(object.GetComponent<MeshRenderer>()->IsEnabled());
    EXPECT_EQ(ribbon.GetMesh()->GetVertices(), before);
}
