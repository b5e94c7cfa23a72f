#include "engine/input/InputService.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down, for each place it is called from, the frame and what GetButtonDown("Jump") said.
class JumpProbe : public Component
{
public:
    struct Reading
    {
        std::string where;
        int frame;
        bool down;
    };

    std::vector<Reading> readings;
    int pressInUpdateOfFrame = -1; // presses "Jump" from its own OnUpdate in that frame

protected:
    void OnFixedUpdate() override { Read("fixed"); }
    void OnUpdate() override
    {
        Read("update");
        if (Time::FrameCount() == pressInUpdateOfFrame)
            CrossPlatformInput::PressButton("Jump");
    }
    void OnLateUpdate() override { Read("late"); }

private:
    void Read(const char* where)
    {
        readings.push_back({where, Time::FrameCount(), CrossPlatformInput::GetButtonDown("Jump")});
    }
};
} // namespace

class InputLatchTest : public testing::Test
{
protected:
    // The frames in which any reading saw the edge, and whether every reading of those frames did.
    std::vector<int> FramesSeeingDown() const
    {
        std::vector<int> frames;
        for (const auto& reading : probe.readings)
            if (reading.down && (frames.empty() || frames.back() != reading.frame))
                frames.push_back(reading.frame);
        return frames;
    }

    void ExpectEveryReadingOfFrame(int frame, bool down, int expectedReadings) const
    {
        int count = 0;
        for (const auto& reading : probe.readings)
            if (reading.frame == frame)
            {
                ++count;
                EXPECT_EQ(reading.down, down) << reading.where << " of frame " << frame;
            }
        EXPECT_EQ(count, expectedReadings) << "readings in frame " << frame;
    }

    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    JumpProbe& probe = runner.GetScene().CreateGameObject("Probe").AddComponent<JumpProbe>();
};

TEST_F(InputLatchTest, PressBeforeAFrameIsDownInEveryPhysicsStepAndHookOfThatFrameOnly)
{
    script.PressButton(2, "Jump");

    runner.Step(4, 0.05f); // two physics steps of 0.02 s in most frames

    EXPECT_EQ(FramesSeeingDown(), std::vector<int>{2});
    int stepsInFrame2 = 0;
    for (const auto& reading : probe.readings)
        if (reading.frame == 2 && reading.where == "fixed")
            ++stepsInFrame2;
    ASSERT_GE(stepsInFrame2, 2);
    ExpectEveryReadingOfFrame(2, true, stepsInFrame2 + 2);
}

TEST_F(InputLatchTest, PressFromAHookLatchesAtTheNextFrameStart)
{
    probe.pressInUpdateOfFrame = 1;

    runner.Step(4, 0.05f);

    // Frame 1's late update ran after the press, and still read the frame-start answer.
    EXPECT_EQ(FramesSeeingDown(), std::vector<int>{2});
}

TEST_F(InputLatchTest, AFrameWithoutPhysicsStepsStillSeesTheEdgeInItsHooks)
{
    script.PressButton(1, "Jump");

    runner.Step(3, 0.005f); // a physics step only every fourth frame

    EXPECT_EQ(FramesSeeingDown(), std::vector<int>{1});
    ExpectEveryReadingOfFrame(1, true, 2);
}

TEST_F(InputLatchTest, KeysFollowTheSameFrameStartAndFeedTheDesktopMap)
{
    script.PressKey(1, KeyCode::Space); // "Jump" in the shipped key map
    script.ReleaseKey(2, KeyCode::Space);

    runner.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    runner.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown("Jump"));
    runner.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(CrossPlatformInput::GetButtonUp("Jump"));
    EXPECT_FALSE(CrossPlatformInput::IsAxisRegistered("Horizontal"));
}

// A scripted mouse is the player's: its left button is finger 0 and its motion the "Mouse X" axis, both
// seen from the frame the script does it in.
TEST_F(InputLatchTest, ScriptedMouseDragIsATouchAndMovesTheMouseAxes)
{
    script.PressMouse(1, MouseButton::Left, {100, 100});
    script.MovePointer(2, {130, 100});
    script.ReleaseMouse(3, MouseButton::Left);

    runner.Step(); // frame 0
    runner.Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown("Fire")) << "the left button fires in the shipped map";

    runner.Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);

    runner.Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(InputFacadeTest, WithoutARunningGameEverythingReadsIdle)
{
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(CrossPlatformInput::GetButton("Jump"));
    EXPECT_FALSE(CrossPlatformInput::CreateAxis("Horizontal").IsRegistered());
}
