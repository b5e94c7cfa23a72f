/*
 * Runs tweens in a headless scene to check where a transform stands after a counted number of
 * steps, when the callback fires and when the list empties. At a 64th of a second, 0.25 s is 16
 * steps and 0.5 s is 32. The last test takes the transform away while its tween still runs.
 */
#include "game/character/Tweener.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraInstance.h"

#include <gtest/gtest.h>

namespace
{
// A 64th of a second sums exactly in floats, so "the step that reaches the time" is one step.
constexpr float Step = 1.0f / 64.0f;

class TweenerTest : public testing::Test
{
protected:
    void SetUp() override { Time::SetFixedDeltaTime(Step); }

    HeadlessRunner runner;
    // Made from the runner's scene, so it must be declared after runner.
    GameObject& box = runner.GetScene().CreateGameObject("Box");
};

TEST_F(TweenerTest, IsMadeUnderTheCameraRigOnFirstUse)
{
    Tweener& tweener = Tweener::Instance();
    EXPECT_EQ(tweener.GetName(), "Tweener");
    ASSERT_NE(tweener.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(tweener.GetTransform().GetParent()->GetGameObject().GetName(), CameraInstance::RootName);
    EXPECT_EQ(&Tweener::Instance(), &tweener);
}

TEST_F(TweenerTest, AMoveEndsOnItsTargetInTheStepThatReachesItsTime)
{
    Tweener& tweener = Tweener::Instance();
    int calls = 0;
    box.GetTransform().SetPosition(Vector3(0, 0, 0));
    tweener.MoveTo(box.GetTransform(), Vector3(4, 0, 0), 0.25f, [&] { ++calls; });
    tweener.RotateTo(box.GetTransform(), Quaternion::Euler(0, 90, 0), 0.5f);
    // Eight steps are 0.125 s of 0.25 s, so x is half of 4.
    runner.Step(8, Step);
    EXPECT_NEAR(box.GetTransform().GetPosition().x, 2.0f, 1e-4f) << "halfway at half the time";
    // Fifteen steps make 0.234 s, one short of the end.
    runner.Step(7, Step);
    EXPECT_EQ(calls, 0);
    runner.Step(1, Step);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box.GetTransform().GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(tweener.RunningCount(), 1u) << "the turn goes on";
    // This brings the total to 32 steps, exactly the turn's 0.5 s.
    runner.Step(16, Step);
    EXPECT_EQ(calls, 1) << "a finished tween calls back once";
    EXPECT_EQ(tweener.RunningCount(), 0u);
    EXPECT_LT(Quaternion::Angle(box.GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TweenerTest, ATweenWhoseTransformWentAwayEndsQuietly)
{
    Tweener& tweener = Tweener::Instance();
    bool finished = false;
    tweener.MoveTo(box.GetTransform(), Vector3(0, 5, 0), 0.25f, [&] { finished = true; });
    Object::Destroy(box);
    // Twenty steps are 0.3125 s: the time runs on without the transform and passes 0.25 s.
    runner.Step(20, Step);
    EXPECT_TRUE(finished);
    EXPECT_EQ(tweener.RunningCount(), 0u);
}
} // namespace
