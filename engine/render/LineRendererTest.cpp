/*
 * Checks the batches a LineRenderer hands to a camera, and its handling of bad counts and indexes.
 * The fixture puts a camera and a line in a headless scene whose null backend records each view.
 * Tests set up the line, call Drawn to step one frame and inspect the recorded vertices. Two
 * parameterised suites cover the change to world space and the fraction along the line.
 */
#include "engine/render/LineRenderer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tolerance absorbs float rounding from the rotation, where the sine and cosine of 90 degrees
// need not come out exact.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

class LineRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        eye.AddComponent<Camera>();
    }

    // The lines the one camera was handed in the last frame.
    const std::vector<LineBatch>& Drawn()
    {
        // The step comes first, so changes made just before the call are in the lines returned.
        runner.Step();
        return backend.GetViews().at(0).lines;
    }

    // Declared first because eye and rope are created in its scene, and line on rope.
    HeadlessRunner runner;
    NullBackend backend;
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    GameObject& rope = runner.GetScene().CreateGameObject("Rope");
    LineRenderer& line = rope.AddComponent<LineRenderer>();
};

struct SpaceCase
{
    const char* name;
    bool worldSpace;
    Vector3 position;
    float turnY; // degrees
    float scale;
    // Worked out as scale, then turn, then move. In the last case (0, 2, 3) scales to (0, 4, 6),
    // turns 90 degrees about Y to (6, 4, 0) and moves by 5 to (11, 4, 0).
    std::vector<Vector3> expected; // for the points (0, 0, 1) and (0, 2, 3)
};

// The owner's pose moves a line only in its own frame; a turn or scale left out, or applied in the
// wrong order, puts the ends elsewhere.
const SpaceCase SpaceCases[] = {
    {"WorldIgnoresTheOwner", true, {5, 0, 0}, 90, 2, {{0, 0, 1}, {0, 2, 3}}},
    {"LocalMoved", false, {5, 0, 0}, 0, 1, {{5, 0, 1}, {5, 2, 3}}},
    {"LocalTurnedAndScaled", false, {5, 0, 0}, 90, 2, {{7, 0, 0}, {11, 4, 0}}},
};

class LineSpace : public LineRendererTest, public testing::WithParamInterface<SpaceCase>
{
};

TEST_P(LineSpace, PutsThePointsInTheWorld)
{
    const SpaceCase& c = GetParam();
    // The pose is set for the world-space case too, which proves that the line ignores it.
    rope.GetTransform().SetPosition(c.position);
    rope.GetTransform().SetRotation(Quaternion::Euler(0, c.turnY, 0));
    rope.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
    line.SetUseWorldSpace(c.worldSpace);
    line.SetPositions({{0, 0, 1}, {0, 2, 3}});

    const std::vector<LineBatch>& lines = Drawn();

    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].vertices.size(), 2u);
    ExpectNear(lines[0].vertices[0].position, c.expected[0]);
    ExpectNear(lines[0].vertices[1].position, c.expected[1]);
    // The bounds are computed apart from Collect, so this catches the two disagreeing about the
    // space.
    ExpectNear(line.GetBounds().Max(), Vector3::Max(c.expected[0], c.expected[1]));
}

INSTANTIATE_TEST_SUITE_P(Spaces, LineSpace, testing::ValuesIn(SpaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlongCase
{
    const char* name;
    std::vector<Vector3> positions;
    bool loop;
    // One entry per drawn vertex, so a loop has one more than its positions. The looped triangle
    // has sides 3, 4 and 5, 12 in all: its corners lie at 0, 3/12 and 7/12, and the return to the
    // start at 1.
    std::vector<float> along;
};

// What "_Progress" reveals follows length, not vertex count; a line with no length still sweeps.
const AlongCase AlongCases[] = {
    {"ByLength", {{0, 0, 0}, {0, 0, 1}, {0, 0, 4}}, false, {0.0f, 0.25f, 1.0f}},
    {"LoopBackToTheStart", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, true, {0.0f, 0.25f, 7.0f / 12.0f, 1.0f}},
    {"NoLength", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false, {0.0f, 0.5f, 1.0f}},
};

class LineAlong : public LineRendererTest, public testing::WithParamInterface<AlongCase>
{
};

TEST_P(LineAlong, TellsEachVertexHowFarAlongItLies)
{
    line.SetPositions(GetParam().positions);
    line.SetLoop(GetParam().loop);
    // From black to white, the red channel equals the fraction, so one expected list serves both
    // checks.
    line.SetColors(Color::Black, Color::White);

    const std::vector<LineBatch>& lines = Drawn();

    ASSERT_EQ(lines.size(), 1u);
    const std::vector<float>& along = GetParam().along;
    ASSERT_EQ(lines[0].vertices.size(), along.size());
    for (std::size_t i = 0; i < along.size(); ++i)
    {
        EXPECT_NEAR(lines[0].vertices[i].along, along[i], 1e-5f) << "vertex " << i;
        EXPECT_NEAR(lines[0].vertices[i].color.r, along[i], 1e-5f) << "colour fades with it";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineAlong, testing::ValuesIn(AlongCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineRendererTest, DrawsNothingWithoutTwoPointsOrWhileHidden)
{
    struct Case
    {
        const char* name;
        int count;
        bool enabled;
        bool active;
    };
    // The hidden cases have two points, so only the flag under test can keep the line from being
    // drawn.
    const Case cases[] = {
        {"Empty", 0, true, true},
        {"OnePoint", 1, true, true},
        {"Disabled", 2, false, true},
        {"Inactive", 2, true, false},
    };
    for (const Case& c : cases)
    {
        line.SetPositionCount(c.count);
        line.SetEnabled(c.enabled);
        rope.SetActive(c.active);

        EXPECT_TRUE(Drawn().empty()) << c.name;

        // Undoes the hiding so that one case cannot make the next pass.
        rope.SetActive(true);
        line.SetEnabled(true);
    }
    line.SetPositionCount(2);
    // Both points lie at the origin, so this also shows that a line of zero length is still handed
    // over.
    EXPECT_EQ(Drawn().size(), 1u) << "shown again";
}

TEST_F(LineRendererTest, PositionsOutsideTheCountAreRefused)
{
    line.SetPositionCount(2);
    LogCapture log;

    // With a count of 2 the valid indexes are 0 and 1, so 2 is the first one refused.
    line.SetPosition(2, {1, 1, 1});
    line.SetPositionCount(-1);

    // Counted before the GetPosition call below, which logs an error of its own on the now empty
    // line.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(line.GetPositionCount(), 0);
    EXPECT_EQ(line.GetPosition(0), Vector3::Zero);
}
