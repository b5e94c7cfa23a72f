#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr float Step = 0.02f;

// The demo the program shows with --scene ClimbRopeDemo: the street's hero put up against the tall
// building nearest his start, with wall climbing and the rope on.
class ClimbRopeDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("ClimbRopeDemo");
        Frames(1);
        GameObject& hero = *runner.GetScene().Find("Player");
        driver = hero.GetComponent<AnimationController>();
        body = hero.GetComponent<Rigidbody>();
    }

    void Frames(int count)
    {
        runner.Step(count, Step);
        frame += count;
    }

    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"climb-rope-demo"};
    ScriptedInput script{runner.GetRuntime()};
    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    int frame = 0;
};

TEST_F(ClimbRopeDemoSceneTest, HeGrabsTheFacadeAtOnceAndSpaceTakesHimOffIt)
{
    ASSERT_TRUE(driver->EnableClimbWalls && driver->useRope);
    EXPECT_TRUE(StepUntil([&] { return driver->IsWallClimbing(); }, 25)) << "within half a second";
    Frames(30); // against the facade
    ASSERT_TRUE(driver->IsWallClimbing());
    EXPECT_GT(body->GetPosition().y, 1.0f);

    script.PressKey(frame, KeyCode::Space);
    script.ReleaseKey(frame + 3, KeyCode::Space);
    EXPECT_TRUE(StepUntil([&] { return !driver->IsWallClimbing(); }, 10)) << "off the wall";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
