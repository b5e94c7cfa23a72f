/*
 * Checks the shapes Debug draws by stepping a headless engine and reading back the line batches
 * the render backend recorded. Each test asks for a shape first and then steps the runner, since
 * the vertices are read from the view that the step renders. The duration cases count the frames a
 * line survives, and the others check geometry or that nothing is drawn.
 */
#include "engine/render/Debug.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Needs a camera in the scene, because DrawnVertices reads the first recorded view.
class DebugTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        runner.GetScene().CreateGameObject("Eye").AddComponent<Camera>();
    }

    // Joins the vertices of the first view's batches in order, so batch borders are lost. With no
    // view recorded, at(0) throws and the test fails.
    std::vector<LineVertex> DrawnVertices()
    {
        std::vector<LineVertex> all;
        for (const LineBatch& line : backend.GetViews().at(0).lines)
            all.insert(all.end(), line.vertices.begin(), line.vertices.end());
        return all;
    }

    HeadlessRunner runner;
    NullBackend backend;
};

struct DurationCase
{
    const char* name;
    float seconds;
    int framesShown; // of 20 ms frames
};

// Real seconds decide, so a line lasts as long at any frame rate or time scale; a zero-length one is
// still seen once.
const DurationCase DurationCases[] = {
    {"ThisFrameOnly", 0.0f, 1},
    {"ShorterThanAFrame", 0.005f, 1},
    {"AboutThreeFrames", 0.065f, 3},
};

class DebugDuration : public DebugTest, public testing::WithParamInterface<DurationCase>
{
};

TEST_P(DebugDuration, LinesLastTheirTime)
{
    // With scaled time frozen, only real time can end the line; a line timed in scaled seconds
    // would stay for all eight frames.
    runner.SetTimeScale(0.0f);
    Debug::DrawRay({0, 0, 0}, {0, 0, 5}, Color::Red, GetParam().seconds);

    int shown = 0;
    // Eight frames outlast the longest case, so a line that stays too long is counted too. For
    // 0.065 s, three 20 ms frames fit (60 ms) and a fourth does not (80 ms).
    for (int frame = 0; frame < 8; ++frame)
    {
        runner.Step();
        shown += DrawnVertices().empty() ? 0 : 1;
    }

    EXPECT_EQ(shown, GetParam().framesShown);
}

INSTANTIATE_TEST_SUITE_P(Durations, DebugDuration, testing::ValuesIn(DurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugTest, SphereVerticesLieOnItsSurfaceInThreePlanes)
{
    // A centre off the origin makes a sphere drawn without its offset fail.
    const Vector3 centre(1, 2, 3);
    Debug::DrawSphere(centre, 2.0f, Color::Green);
    runner.Step();

    const std::vector<LineVertex> vertices = DrawnVertices();
    ASSERT_FALSE(vertices.empty());
    bool touches[3] = {false, false, false}; // reaches the top or bottom of the sphere along each axis
    for (const LineVertex& vertex : vertices)
    {
        const Vector3 offset = vertex.position - centre;
        EXPECT_NEAR(offset.Magnitude(), 2.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis)
            touches[axis] = touches[axis] || std::abs(std::abs(offset[axis]) - 2.0f) < 1e-4f;
    }
    EXPECT_TRUE(touches[0] && touches[1] && touches[2]);
}

TEST_F(DebugTest, BoxEdgesJoinTheCornersOfTheBoxInItsObjectsFrame)
{
    const Matrix4x4 objectToWorld = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    Debug::DrawBox(objectToWorld, {0, 1, 0}, {2, 2, 4}, Color::White);
    runner.Step();

    const std::vector<LineVertex> vertices = DrawnVertices();
    ASSERT_EQ(vertices.size(), 24u) << "twelve edges";
    std::set<std::tuple<int, int, int>> corners;
    int longEdges = 0;
    // Vertices come in pairs, one pair per edge, so 24 vertices make twelve edges.
    for (std::size_t i = 0; i < vertices.size(); i += 2)
    {
        const float length = (vertices[i + 1].position - vertices[i].position).Magnitude();
        // The size 2 x 2 x 4 gives four edges of length 4 and eight of length 2.
        longEdges += std::abs(length - 4.0f) < 1e-4f ? 1 : 0;
        for (std::size_t end : {i, i + 1})
        {
            const Vector3& p = vertices[end].position;
            // Rounding allows exact comparison, and the set folds the 24 edge ends into eight
            // corners, each shared by three edges.
            corners.insert({int(std::lround(p.x)), int(std::lround(p.y)), int(std::lround(p.z))});
        }
    }
    EXPECT_EQ(longEdges, 4);
    // Turned a quarter about y, the box's 4 m depth runs along x from 8 to 12.
    const std::set<std::tuple<int, int, int>> expected = {{8, 0, -1},  {8, 0, 1},  {8, 2, -1},  {8, 2, 1},
                                                          {12, 0, -1}, {12, 0, 1}, {12, 2, -1}, {12, 2, 1}};
    EXPECT_EQ(corners, expected);
}

TEST_F(DebugTest, FlatBoxIsAClosedLevelRectangle)
{
    Debug::DrawFlatBox({0, 0.5f, 0}, 4.0f, 2.0f, Color::Yellow);
    runner.Step();

    const std::vector<LineVertex> vertices = DrawnVertices();
    // Four corners plus the first one again close the strip.
    ASSERT_EQ(vertices.size(), 5u);
    EXPECT_EQ(vertices.front().position, vertices.back().position);
    for (const LineVertex& vertex : vertices)
    {
        EXPECT_FLOAT_EQ(vertex.position.y, 0.5f);
        EXPECT_FLOAT_EQ(std::abs(vertex.position.x), 2.0f);
        EXPECT_FLOAT_EQ(std::abs(vertex.position.z), 1.0f);
    }
}

TEST_F(DebugTest, ReleaseBuildsDrawNone)
{
    PlatformFlags flags = Application::GetFlags();
    flags.isDevelopmentBuild = false;
    Application::SetFlags(flags);

    // Lasting a full second, the line cannot be missing merely because its time ran out.
    Debug::DrawLine({0, 0, 0}, {1, 1, 1}, Color::Red, 1.0f);
    runner.Step();

    EXPECT_TRUE(DrawnVertices().empty());
}
