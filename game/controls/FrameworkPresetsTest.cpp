/*
 * Scripts desktop input and reads back the channels the framework's presets write. The presets and
 * the manager share one rig object. Some tests hand a preset to Frame, which steps, clears and
 * writes in that order; others go through the manager's GameUpdate to check switching and pushed
 * values.
 */
#include "game/controls/CustomInput.h"
#include "game/controls/FPSInput.h"
#include "game/controls/InputManager.h"
#include "game/controls/InputWrapper.h"
#include "game/controls/OrbitInput.h"
#include "game/controls/RPGInput.h"
#include "game/controls/RTSInput.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

// The camera framework's presets on a desktop: each frame the runner steps, then the preset under
// test writes the channels, as the manager's refresh would with the touch layer off.
class FrameworkPresetsTest : public testing::Test
{
protected:
    // The flag is static and outlives a test, so it is set again before each one.
    void SetUp() override { InputWrapper::Mobile = false; }

    void Frame(GameInput& preset)
    {
        runner.Step();
        // Clearing before the preset writes keeps a value of the previous frame from passing as
        // this frame's.
        manager.ResetInputArray();
        preset.UpdateInput(manager.GetInputArray());
    }

    // Declaration order matters: the script and the rig are initialised from the runner, and the
    // components below are added to the rig.
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    GameObject& rig = runner.GetScene().CreateGameObject("CameraInput");
    FPSInput& fps = rig.AddComponent<FPSInput>();
    OrbitInput& orbit = rig.AddComponent<OrbitInput>();
    RPGInput& rpg = rig.AddComponent<RPGInput>();
    RTSInput& rts = rig.AddComponent<RTSInput>();
    CustomInput& custom = rig.AddComponent<CustomInput>();
    InputManager& manager = rig.AddComponent<InputManager>();
};

TEST_F(FrameworkPresetsTest, TheManagerSwitchesToTheWantedPresetAtItsRefresh)
{
    manager.SetWantedPreset(InputPreset::Orbit);
    manager.GameUpdate();
    EXPECT_EQ(manager.GetInputPresetCurrent(), &orbit);

    // A second change shows that a preset already in use can be replaced too.
    manager.SetWantedPreset(InputPreset::RTS);
    manager.GameUpdate();
    EXPECT_EQ(manager.GetInputPresetCurrent(), &rts);
}

TEST_F(FrameworkPresetsTest, FirstPersonAimsAlwaysWhenAskedAndCrouchesOnTheKey)
{
    fps.AlwaysAim = true;
    script.PressKey(0, KeyCode::C);
    script.PressButton(0, "Fire");
    Frame(fps);

    EXPECT_TRUE(manager.GetInput(InputType::Aim, false));
    EXPECT_TRUE(manager.GetInput(InputType::Crouch, false));
    EXPECT_TRUE(manager.GetInput(InputType::Fire, false));
    // The fallback is true, so false can only come from a channel the preset has written. The
    // checks above use false for the same reason.
    EXPECT_FALSE(manager.GetInput(InputType::Jump, true));
}

TEST_F(FrameworkPresetsTest, OrbitPansWithThePointerAndResetsOnAMiddleDoubleClick)
{
    script.MovePointer(0, {300, 200});
    script.PressButton(0, "Pan");
    // The clicks fall on frames 1 and 3, and the four calls to Frame run frames 0 to 3.
    script.PressMouse(1, MouseButton::Middle, {300, 200});
    script.ReleaseMouse(2, MouseButton::Middle);
    script.PressMouse(3, MouseButton::Middle, {300, 200});
    Frame(orbit);
    EXPECT_TRUE(manager.GetInput(InputType::Pan).Valid); // filtered: on its way to the pointer

    Frame(orbit);
    EXPECT_FALSE(manager.GetInput(InputType::Reset, true)); // the first click
    Frame(orbit);
    Frame(orbit);
    EXPECT_TRUE(manager.GetInput(InputType::Reset, false)); // the second, 0.04 s later
}

TEST_F(FrameworkPresetsTest, RolePlayingZoomsByItsButtonsAndTurnsByItsRotateButtons)
{
    script.PressButton(0, "ZoomIn");
    script.PressButton(0, "RotateLeft");
    Frame(rpg);

    // Held buttons stand in for axes here: ZoomIn gives a step of 0.1, and RotateLeft a full -1 on
    // x with y left at 0.
    EXPECT_FLOAT_EQ(manager.GetInput(InputType::Zoom, 0.0f), 0.1f);
    EXPECT_EQ(manager.GetInput(InputType::Rotate, Vector2::Zero), Vector2(-1, 0));
}

TEST_F(FrameworkPresetsTest, StrategyPansOnlyOnceThePanButtonHasBeenHeld)
{
    script.MovePointer(0, {640, 360});
    script.PressButton(1, "Pan");
    Frame(rts);
    // Frame 0 has moved the pointer but the button only goes down on frame 1, so nothing is panned
    // yet.
    EXPECT_FALSE(manager.GetInput(InputType::Pan).Valid);

    Frame(rts);
    // Pan carries the pointer's position in pixels, not the distance it moved.
    EXPECT_EQ(manager.GetInput(InputType::Pan, Vector2::Zero), Vector2(640, 360));
}

TEST_F(FrameworkPresetsTest, CustomPushesStayUntilPushedAgainAndIgnoreEnabled)
{
    manager.SetWantedPreset(InputPreset::Custom);
    // With every group off, SetInput would drop a value; Push does not look at Enabled, so the
    // values below still arrive.
    manager.EnableInputGroup(InputGroup::All, false);
    // Pushed before the first GameUpdate, so the values have to survive the switch to this preset
    // as well as three refreshes.
    custom.OnJump(true);
    custom.OnMove({0.5f, 0});

    for (int frame = 0; frame < 3; ++frame)
    {
        runner.Step();
        manager.GameUpdate();
    }

    EXPECT_TRUE(manager.GetInput(InputType::Jump, false));
    EXPECT_EQ(manager.GetInput(InputType::Move, Vector2::Zero), Vector2(0.5f, 0));
}

TEST_F(FrameworkPresetsTest, OnTheDesktopTheWrapperReadsVirtualNamesAndThePlatformsMouse)
{
    script.SetAxis(0, "Horizontal", 0.25f);
    script.MovePointer(0, {100, 100});
    script.MovePointer(1, {110, 100}); // ten pixels: the platform's "Mouse X" reads 1
    // Ends on frame 1, the frame of the ten-pixel move, so the mouse axis still shows it. No
    // preset takes part; the wrapper is read directly.
    runner.Step(2, 0.02f);

    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Mouse X"), 1.0f);
    EXPECT_EQ(InputWrapper::GetZoom("Zoom"), 0.0f);
    EXPECT_EQ(InputWrapper::GetPan("Pan"), Vector2::Zero);
}
