/*
 * Drives a trail through whole headless frames and checks both the positions it keeps and the line
 * the backend receives. The fixture adds a camera so that there is a view to look at, and shortens
 * the trail to 0.1 s so that points expire within a few frames. Move supplies both the motion and
 * the passing of time, even with a step of 0.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <string>

class TrailRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        runner.GetScene().CreateGameObject("Eye").AddComponent<Camera>();
        trail.SetTime(0.1f);
        trail.SetMinVertexDistance(0.5f);
    }

    // Moves the object step metres along x each 20 ms frame.
    void Move(int frames, float step)
    {
        for (int i = 0; i < frames; ++i)
        {
            Transform& transform = comet.GetTransform();
            transform.SetPosition(transform.GetPosition() + Vector3(step, 0, 0));
            runner.Step();
        }
    }

    int DrawnVertices() const
    {
        const auto& lines = backend.GetViews().at(0).lines;
        return lines.empty() ? 0 : static_cast<int>(lines[0].vertices.size());
    }

    HeadlessRunner runner;
    NullBackend backend;
    GameObject& comet = runner.GetScene().CreateGameObject("Comet");
    TrailRenderer& trail = comet.AddComponent<TrailRenderer>();
};

struct TrailCase
{
    const char* name;
    float step; // metres a frame
    bool emitting;
    // Moving keeps the ages 0, 20, 40, 60, 80 and 100 ms, which makes 6, because a point exactly
    // as old as the trail's time stays.
    int kept;
};

// 0.1 s of 20 ms frames keeps about five positions while moving fast enough; slow or switched off,
// nothing new is kept after the first.
const TrailCase TrailCases[] = {
    {"Moving", 1.0f, true, 6},
    {"TooSlow", 0.1f, true, 1},
    {"Standing", 0.0f, true, 1},
    {"NotEmitting", 1.0f, false, 0},
};

class TrailMotion : public TrailRendererTest, public testing::WithParamInterface<TrailCase>
{
};

TEST_P(TrailMotion, KeepsRecentPositionsWhileEmitting)
{
    trail.SetEmitting(GetParam().emitting);

    Move(4, GetParam().step); // the first one or two kept have aged out by the end
    Move(10, GetParam().step);

    EXPECT_EQ(trail.GetPositionCount(), GetParam().kept);
    // One point alone gives no line, so order and drawing are checked for longer trails only.
    if (GetParam().kept > 1)
    {
        EXPECT_LT(trail.GetPosition(0).x, trail.GetPosition(trail.GetPositionCount() - 1).x) << "oldest first";
        EXPECT_GE(DrawnVertices(), GetParam().kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, TrailMotion, testing::ValuesIn(TrailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrailRendererTest, AgesAwayWhenTheObjectStopsAndClearsAtOnce)
{
    Move(10, 1.0f);
    ASSERT_GT(trail.GetPositionCount(), 2);

    // Ten still frames last 200 ms, twice the trail's time, so no point from the motion is left.
    Move(10, 0.0f);
    EXPECT_LE(trail.GetPositionCount(), 1) << "at most the place where it rests";
    EXPECT_EQ(DrawnVertices(), 0);

    Move(3, 1.0f);
    ASSERT_GT(trail.GetPositionCount(), 0);
    trail.Clear();
    EXPECT_EQ(trail.GetPositionCount(), 0);
    // The still object keeps one new point in this frame, too few for a line.
    runner.Step();
    EXPECT_EQ(DrawnVertices(), 0);
}
