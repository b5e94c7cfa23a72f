/*
 * Checks the rope's point builder by itself and then the drawn line over time. The fixture sets up
 * a hand, a line renderer and a rope; the timed tests note the time of the shot in shotAt and step
 * frames with At before they look at state, progress and end points.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialCache.h"
#include "game/character/Rope.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RopeNamespace;

namespace
{
constexpr float Frame = 0.02f;
const Color PaleYellow(1.0f, 0.95f, 0.6f, 1.0f);

TEST(RopePointsMakerTest, TheSpiralNarrowsToTheAxisOverAtMost20MThenRunsStraightToTheTarget)
{
    struct Row
    {
        float distance;
        std::size_t points;
    };
    // Lengths away from multiples of 0.1, where the float division decides the count.
    for (const Row row : {Row{12.34f, 125}, Row{25.0f, 202}, Row{0.05f, 2}})
    {
        RopePointsMaker maker(Rope::PhiSpeed, Rope::MaxR, Rope::MaxL, Rope::Dz);
        const std::vector<Vector3>& points = maker.CreateCurve(row.distance);
        // The count is the whole steps of 0.1 m plus a start and an end point: 12.34 m gives 123 +
        // 2, 25 m is capped at 20 m and gives 200 + 2, and 0.05 m has no whole step and gives 2.
        ASSERT_EQ(points.size(), row.points) << row.distance;
        EXPECT_EQ(points.front(), Vector3::Zero);
        EXPECT_EQ(points.back(), Vector3(0, 0, row.distance));
        const float a = std::tan(Rope::MaxR / Rope::MaxL);
        const float length = std::min(row.distance, Rope::MaxL);
        const std::vector<CPoint>& curve = maker.Curve();
        // The first and last points are left out because both are set on the axis with radius 0,
        // apart from the narrowing rule checked here.
        for (std::size_t i = 1; i + 1 < curve.size(); ++i)
        {
            EXPECT_NEAR(curve[i].r, a * (length - curve[i].z), 1e-6f) << row.distance << " point " << i;
            EXPECT_NEAR(curve[i].phi, Rope::PhiSpeed * float(i), 1e-4f);
        }
        // At full progress no radius may be left, so x and y vanish for all the points.
        const std::vector<Vector3>& straight = maker.straighteningPoints(1.0f);
        for (std::size_t i = 0; i < straight.size(); ++i)
            EXPECT_NEAR(Vector3(straight[i].x, straight[i].y, 0).Magnitude(), 0.0f, 1e-6f);
    }
}

// A rope on its own object with a hand point 1 m up, shooting along +z.
class RopeLineTest : public testing::Test
{
protected:
    RopeLineTest()
    {
        Scene& scene = runner.GetScene();
        hand = &scene.CreateGameObject("Hand").GetTransform();
        hand->SetPosition(Vector3(0, 1, 0));
        GameObject& object = scene.CreateGameObject("Rope");
        line = &object.AddComponent<LineRenderer>();
        line->SetSharedMaterial(&MaterialCache::Get("Line", PaleYellow));
        // The rope is added after the renderer and its material, because its setup looks for the
        // renderer once and takes the material from it.
        rope = &object.AddComponent<Rope>();
        rope->HookPlaceholder = hand;
        runner.Step(1, Frame);
    }

    // Frames until the given time after the shot.
    void At(float seconds)
    {
        // Seconds count from shotAt, not from the previous call, so successive calls do not add
        // up. The small slack keeps rounding in the summed frame times from costing an extra
        // frame.
        while (Time::CurrentTime() < shotAt + seconds - 1e-4f)
            runner.Step(1, Frame);
    }

    float Progress() const { return line->GetMaterial()->GetFloat("_Progress"); }
    Vector3 WorldEnd() const { return line->GetTransform().TransformPoint(line->GetPosition(line->GetPositionCount() - 1)); }

    HeadlessRunner runner;
    LogCapture log;
    Transform* hand = nullptr;
    LineRenderer* line = nullptr;
    Rope* rope = nullptr;
    float shotAt = 0.0f;
};

TEST_F(RopeLineTest, AHitGrowsStraightensAndStaysOnTheTargetAMissIsDrawnBackIn)
{
    // Both shots use one rope, so the second also shows that a disabled rope can be shot again and
    // gets its full curve back after shrinking to two points.
    for (const bool miss : {false, true})
    {
        shotAt = Time::CurrentTime();
        if (miss)
            rope->ShootFail(Vector3::Forward, 30.0f, 0.2f, 0.2f);
        else
            rope->ShootTarget(Vector3(0, 1, 12.34f), 0.2f, 0.2f);
        ASSERT_TRUE(rope->RopeEnabled());
        // The 30 m miss has the same 202 points as any shot beyond 20 m, since only the last
        // segment grows longer.
        EXPECT_EQ(line->GetPositionCount(), miss ? 202 : 125);
        At(0.1f);
        EXPECT_EQ(rope->GetState(), State::increasing) << miss;
        EXPECT_NEAR(Progress(), 0.5f, 0.01f);
        At(0.3f);
        EXPECT_EQ(rope->GetState(), State::straightening);
        // Growing and straightening take 0.2 s each, so by 0.45 s both are over, while the 0.1 s
        // of drawing in a miss is still under way.
        At(0.45f);
        EXPECT_EQ(rope->GetState(), miss ? State::dragDecreasing : State::decreasing);
        EXPECT_EQ(line->GetPositionCount(), 2);
        EXPECT_EQ(line->GetPosition(0), Vector3::Zero);
        // The miss ends 30 m ahead of the hand, which is at (0, 1, 0).
        EXPECT_NEAR(Vector3::Distance(WorldEnd(), miss ? Vector3(0, 1, 30) : Vector3(0, 1, 12.34f)), 0.0f, 1e-3f);
        At(0.52f);
        EXPECT_EQ(rope->RopeEnabled(), !miss) << "a miss is gone after half a second, a hit stays";
        rope->Disable();
    }
    // Rope setup logs an error when it finds no renderer, so a count of zero also covers the
    // fixture.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RopeLineTest, AFixedTargetWithinAMetreIsIgnored)
{
    // The hand is at (0, 1, 0), which makes the distance 0.9 m, under the 1 m limit.
    rope->ShootTarget(Vector3(0, 1, 0.9f), 0.2f, 0.2f);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_EQ(rope->GetState(), State::disabled);
}

TEST_F(RopeLineTest, TheAttachedEndFollowsAMovingTargetAndTheHand)
{
    Transform& car = runner.GetScene().CreateGameObject("Car").GetTransform();
    car.SetPosition(Vector3(3, 0, 15));
    shotAt = Time::CurrentTime();
    rope->ShootMovingTarget(car, Vector3(0, 0.5f, -1), 0.2f, 0.2f);
    At(0.45f);
    ASSERT_EQ(rope->GetState(), State::decreasing);
    car.SetPosition(Vector3(1, 0, 8));
    hand->SetPosition(Vector3(0.5f, 1.2f, 0.5f));
    // One frame is enough, because an attached rope places its end again in each late update.
    runner.Step(1, Frame);
    EXPECT_NEAR(Vector3::Distance(line->GetTransform().GetPosition(), hand->GetPosition()), 0.0f, 1e-4f);
    // The car's new place (1, 0, 8) plus the offset (0, 0.5, -1) gives (1, 0.5, 7).
    EXPECT_NEAR(Vector3::Distance(WorldEnd(), Vector3(1, 0.5f, 7)), 0.0f, 1e-3f);
}

TEST_F(RopeLineTest, TheRopesRevealIsItsOwnAnotherLineOfItsColourStaysWhole)
{
    Material& shared = MaterialCache::Get("Line", PaleYellow);
    // The shared material starts fully revealed, so a rope writing its progress there would pull
    // the other line down to 0.5 as well.
    shared.SetFloat("_Progress", 1.0f);
    GameObject& route = runner.GetScene().CreateGameObject("Route");
    LineRenderer& other = route.AddComponent<LineRenderer>();
    other.SetSharedMaterial(&shared);
    shotAt = Time::CurrentTime();
    rope->ShootTarget(Vector3(0, 1, 10), 0.2f, 0.2f);
    At(0.1f);
    EXPECT_NEAR(Progress(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(other.GetDrawnMaterial().GetFloat("_Progress"), 1.0f);
}
} // namespace
