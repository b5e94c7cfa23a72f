#include "game/character/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorRecorder.h"
#include "engine/core/Log.h"
#include "game/character/HeroTestKit.h"

#include <gtest/gtest.h>

class AnimationControllerTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    LogCapture log;
};

TEST_F(AnimationControllerTest, RunsForwardAtTheControllersRunSpeed)
{
    HeroOnGround hero(runner);
    hero.Walk(Vector3::Forward);
    runner.Step(100, 0.02f);
    const float start = hero.hero.GetTransform().GetPosition().z;
    runner.Step(50, 0.02f);
    const Vector3 end = hero.hero.GetTransform().GetPosition();
    EXPECT_NEAR(end.z - start, 6.0f, 0.3f) << "Forward 0.8 plays Grounded at 6 m/s";
    EXPECT_NEAR(end.y, 0.0f, 0.05f);
    EXPECT_TRUE(hero.driver.AnimOnGround());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
