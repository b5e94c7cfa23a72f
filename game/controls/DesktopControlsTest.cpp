/*
 * Runs the HUD with desktop input in headless scenes and checks the axes, channels and cursor
 * state that come out. One fixture assembles the HUD and rig through the kit and refreshes the
 * manager itself after each step; the other loads complete scenes. Scripted events carry the
 * number of the frame they happen on, counted from 0, so the frames a test runs have to reach that
 * number before it checks the effect.
 */
#include "game/controls/Controls.h"
#include "game/controls/ControlsTestKit.h"
#include "game/controls/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// The HUD and the game's input rig with the shipped desktop key map: keys, pad and mouse feed the
// names the on-screen controls feed.
class DesktopControlsTest : public testing::Test
{
protected:
    // Frames, each ending with the refresh the camera will make.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            kit.runner.Step();
            // Comes after the step, so the channels are filled from the input of the frame just
            // run.
            InputManager::Instance().GameUpdate();
        }
    }

    Vector2 Move() const { return InputManager::Instance().GetInput(InputType::Move, Vector2::Zero); }
    bool Channel(InputType kind) const { return InputManager::Instance().GetInput(kind, false); }

    // The rig is asked for because Move and Channel read the InputManager.
    ControlsTestKit kit{true};
};

TEST_F(DesktopControlsTest, AKeyAgainstTheStickReadsWhicheverPushesFurther)
{
    // The finger lands on frame 1 and slides 50 px on frame 2, which reads as -0.5: full
    // deflection is 100 px.
    kit.script.Touch(1, 0, {500, 400});
    kit.script.MoveTouch(2, 0, {450, 400}); // half way left
    Frames(3);
    ASSERT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal"), -0.5f);

    kit.script.PressKey(3, KeyCode::D);
    Frames(1);
    // The two sources are not added, which would give 0.5; the key's 1 is further from zero than
    // the stick's -0.5 and replaces it.
    EXPECT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal"), 1.0f);

    kit.script.ReleaseKey(4, KeyCode::D);
    Frames(1);
    // The finger has stayed down throughout, so its -0.5 shows again as soon as the key is up.
    EXPECT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal"), -0.5f);
}

TEST_F(DesktopControlsTest, APadStickMovesTheHero)
{
    kit.script.At(1,
                  [](InputService& input) { input.GetPlatform().SetGamepadAxis(GamepadAxis::LeftY, 1.0f); });
    // Frame 0 reads the stick at rest and frames 1 to 11 give eleven samples at 1, enough for a
    // smoothed Move to settle within the tolerance.
    Frames(12);

    EXPECT_NEAR(Move().y, 1.0f, 1e-5f);
}

TEST_F(DesktopControlsTest, TheMouseDragsTheMoveStickAndTapsTheJumpButtonWithoutFiring)
{
    // Gathered over every frame, since a shot lasting a single frame would be missed by one check
    // at the end.
    bool fired = false;
    kit.script.PressMouse(1, MouseButton::Left, {500, 400});
    kit.script.MovePointer(2, {600, 400});
    for (int frame = 0; frame < 4; ++frame)
    {
        Frames(1);
        fired = fired || Channel(InputType::Fire);
    }
    EXPECT_GT(Move().x, 0.0f);

    Vector2 jump = kit.At("Character/OnGroundControls/Jump");
    // Frames 0 to 3 have run by now. The loop below runs 4 to 9, covering the stick's release on
    // 4, the press on 6 and its release on 8.
    kit.script.ReleaseMouse(4, MouseButton::Left);
    kit.script.PressMouse(6, MouseButton::Left, jump);
    kit.script.ReleaseMouse(8, MouseButton::Left);
    bool jumped = false;
    for (int frame = 0; frame < 6; ++frame)
    {
        Frames(1);
        jumped = jumped || Channel(InputType::Jump);
        fired = fired || Channel(InputType::Fire);
    }
    EXPECT_TRUE(jumped);
    EXPECT_FALSE(fired);
}

TEST_F(DesktopControlsTest, ALockedMouseTurnsTheViewAndItsLeftButtonFiresTouchingNothing)
{
    Frames(1);
    Input::SetCursorLocked(true);
    // Gives the pointer a known start. Frame 2 is the last one run, so Rotate holds that frame's
    // movement alone: 192 / 1920 = 0.1.
    kit.script.MovePointer(1, {960, 540});
    kit.script.MovePointer(2, {1152, 540}); // 192 px of 1920
    Frames(2);
    EXPECT_NEAR(InputManager::Instance().GetInput(InputType::Rotate, Vector2::Zero).x, 0.1f, 1e-5f);

    // Aimed right at the Jump button on purpose: with the cursor locked the press has to fire and
    // must not become a touch on the HUD.
    kit.script.PressMouse(3, MouseButton::Left, kit.At("Character/OnGroundControls/Jump"));
    Frames(1);
    EXPECT_TRUE(Channel(InputType::Fire));
    EXPECT_FALSE(Channel(InputType::Jump));
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(DesktopControlsTest, MLocksTheCursorAndEscapeFreesIt)
{
    kit.script.PressKey(1, KeyCode::M);
    kit.script.ReleaseKey(2, KeyCode::M);
    // Runs frames 0 and 1 only, so the release of M is still queued and lands on frame 2 together
    // with Escape.
    Frames(2);
    EXPECT_TRUE(Input::IsCursorLocked());

    kit.script.PressKey(2, KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Input::IsCursorLocked());

    Input::SetCursorLocked(true);
    // No frame is stepped before the check, so the notification itself has to free the cursor.
    Application::NotifyFocus(false);
    EXPECT_FALSE(Input::IsCursorLocked());
    Application::NotifyFocus(true);
}

class ControlsScenesTest : public testing::Test
{
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running side by side apart. Tests within one process
    // share the folder, which TearDown removes after each; remove_all also accepts a folder that
    // was never created.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("controls-scenes-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
};

TEST_F(ControlsScenesTest, TheDemoLoadsCleanAndWAndSpaceMoveAndJump)
{
    // Capturing starts before the load, so errors logged while the scene loads count too.
    LogCapture log;
    SceneManager::Get().LoadScene("ControlsDemo");
    runner.Step(2, 0.02f);
    script.PressKey(3, KeyCode::W);
    script.PressKey(3, KeyCode::Space);
    runner.Step(3, 0.02f); // frames 2..4; its readout refreshes the channels each frame

    EXPECT_GT(InputManager::Instance().GetInput(InputType::Move, Vector2::Zero).y, 0.0f);
    EXPECT_TRUE(InputManager::Instance().GetInput(InputType::Jump, false));
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

TEST_F(ControlsScenesTest, TheGameCarriesTheHudAndTheInputRig)
{
    LogCapture log;
    SceneManager::Get().LoadScene("Game");
    runner.Step(2, 0.02f);

    Runtime& runtime = runner.GetRuntime();
    ASSERT_NE(runtime.Find("UI/Canvas/Game/Controls"), nullptr);
    ASSERT_NE(runtime.Find("GameCamera/CameraInput"), nullptr);
    // Compares addresses: the manager in use has to be the one on the scene's own rig.
    EXPECT_EQ(&InputManager::Instance().GetGameObject(), runtime.Find("GameCamera/CameraInput"));
    EXPECT_TRUE(runtime.Find("UI/Canvas/Game/Controls/Character")->IsActiveSelf());
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
