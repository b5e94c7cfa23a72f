/*
 * Checks the input filters on their own, then the manager with a ThirdPersonInput fed by scripted
 * axes and buttons, and last the manager without a preset. The fixture's Frame steps the headless
 * runner and then calls GameUpdate, so scripted input is latched before the preset reads it. The
 * bare-manager tests build their own runner, because the fixture's object already carries a
 * preset.
 */
#include "game/controls/InputManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/controls/InputFilter.h"
#include "game/controls/InputWrapper.h"
#include "game/controls/MobileControls.h"
#include "game/controls/PositionFilter.h"
#include "game/controls/ThirdPersonInput.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

// One row of the filter table: the window length and weight, the samples to feed in, and the value
// expected after the last of them.
struct FilterCase
{
    const char* name;
    int numSamples;
    float weightCoef;
    std::vector<Vector2> samples; // oldest first
    Vector2 value;
};

// A fresh filter holds zeros, so one sample weighs 1 / Σ c^i of the window.
const FilterCase FilterCases[] = {
    {"OneSampleAfterZeros", 10, 0.6f, {{1, 0}}, {0.4024334f, 0}},
    {"SingleSlotIsTheSample", 1, 0.6f, {{3, 4}, {5, -6}}, {5, -6}},
    {"CoefficientOneIsThePlainMean", 4, 1.0f, {{4, 0}, {0, 8}, {4, 0}, {0, 8}}, {2, 4}},
    {"OldestDropsOut", 2, 1.0f, {{100, 100}, {2, 2}, {4, 4}}, {3, 3}},
};

class InputFilterCases : public testing::TestWithParam<FilterCase>
{
};

TEST_P(InputFilterCases, WeighsNewestFirst)
{
    InputFilter filter(GetParam().numSamples, GetParam().weightCoef);
    for (Vector2 sample : GetParam().samples)
        filter.AddSample(sample);

    EXPECT_NEAR(filter.GetValue().x, GetParam().value.x, 1e-6f);
    EXPECT_NEAR(filter.GetValue().y, GetParam().value.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Windows, InputFilterCases, testing::ValuesIn(FilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a coefficient of 1 the value is a plain mean, so one sample of 1 among nine zeros reads
// 0.1.
TEST(InputFilterTest, TheTwoResetsDifferInWhenTheValueFollows)
{
    InputFilter pad(10, 1.0f);
    pad.AddSample({1, 1});
    PositionFilter follow(10, 1.0f);

    pad.Reset({5, 5});
    follow.Reset({5, 5, 5});

    EXPECT_EQ(pad.GetValue(), Vector2(0.1f, 0.1f)); // unchanged until the next sample
    EXPECT_EQ(follow.GetValue(), Vector3(5, 5, 5)); // at once
    pad.AddSample({5, 5});
    // The reset had filled the window with fives even though the value lagged; had it kept the old
    // samples, one new 5 would give a far smaller mean.
    EXPECT_EQ(pad.GetValue(), Vector2(5, 5));
}

// Members are built in declaration order: the script needs the runner, and the preset goes on the
// object before the manager, whose OnCreate collects the presets it finds there.
class InputManagerTest : public testing::Test
{
protected:
    // A frame: the platform and the widgets latch, then the refresh the camera will make.
    void Frame()
    {
        runner.Step();
        manager.GameUpdate();
    }

    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    GameObject& rig = runner.GetScene().CreateGameObject("CameraInput");
    ThirdPersonInput& preset = rig.AddComponent<ThirdPersonInput>();
    InputManager& manager = rig.AddComponent<InputManager>();
};

// One row of the look table: the cursor state, the two competing sources of horizontal look, and
// the Rotate value that should come out.
struct LookCase
{
    const char* name;
    bool locked;
    float lookStick; // "Horizontal_R"
    float mouseX;    // "Mouse X" as the desktop map reports it
    Vector2 rotate;
};

// The mouse gives 0.1 in every row, so the result shows which source was used: 0.1 for the mouse,
// 0 for neither, 0.5 for the stick. The sources are not added, or the last row would read 0.6.
const LookCase LookCases[] = {
    {"LockedStickCentredTakesTheMouse", true, 0.0f, 0.1f, {0.1f, 0.0f}},
    {"FreeCursorLeavesTheMouseOut", false, 0.0f, 0.1f, {0.0f, 0.0f}},
    {"PushedStickWinsOverTheMouse", true, 0.5f, 0.1f, {0.5f, 0.0f}},
};

class InputManagerLook : public InputManagerTest, public testing::WithParamInterface<LookCase>
{
};

TEST_P(InputManagerLook, MouseLookIsTheFallbackOfALockedCursor)
{
    script.SetAxis(0, "Horizontal_R", GetParam().lookStick);
    script.SetAxis(0, "Mouse X", GetParam().mouseX);
    Input::SetCursorLocked(GetParam().locked);
    Frame();

    ASSERT_TRUE(manager.GetInput(InputType::Rotate).Valid);
    // The default (9, 9) matches no row, so it can't be mistaken for a value the preset wrote.
    EXPECT_EQ(manager.GetInput(InputType::Rotate, Vector2(9, 9)), GetParam().rotate);
}

INSTANTIATE_TEST_SUITE_P(Cursor, InputManagerLook, testing::ValuesIn(LookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, ButtonsBecomeChannelsForOneFrameAndDieIsNeverWritten)
{
    for (const char* button : {"Jump", "Fire", "Jab", "Action", "Reset"})
        script.PressButton(0, button);
    Frame();

    EXPECT_TRUE(manager.GetInput(InputType::Jump, false));
    EXPECT_TRUE(manager.GetInput(InputType::Fire, false));
    EXPECT_TRUE(manager.GetInput(InputType::MeleeArm, false));
    EXPECT_TRUE(manager.GetInput(InputType::Action, false));
    EXPECT_TRUE(manager.GetInput(InputType::Reset, false));
    // Reading Die with both defaults shows that the channel is invalid: a written value would come
    // back the same both times.
    EXPECT_FALSE(manager.GetInput(InputType::Die, false));
    EXPECT_FALSE(manager.GetInput(InputType::Die, true) ==
                 false); // the default, since it never holds a value

    for (const char* button : {"Jump", "Fire", "Jab", "Action", "Reset"})
        script.ReleaseButton(1, button);
    Frame();
    // The default is true here, so a false result must come from a channel that is valid and holds
    // false, not from a cleared one.
    EXPECT_FALSE(manager.GetInput(InputType::Jump, true));
}

TEST_F(InputManagerTest, StickGoesThroughThePadFilter)
{
    script.SetAxis(0, "Vertical", 1.0f);
    Frame();

    // One full sample among nine zeros, weights 0.6^i.
    EXPECT_NEAR(manager.GetInput(InputType::Move, Vector2::Zero).y, 0.4024334f, 1e-6f);
    // Nine more frames with the stick held fill all ten slots with ones, so the weighted mean
    // reaches 1.
    for (int frame = 0; frame < 9; ++frame)
        Frame();
    EXPECT_NEAR(manager.GetInput(InputType::Move, Vector2::Zero).y, 1.0f, 1e-6f);
}

TEST_F(InputManagerTest, SwitchingTheCharacterGroupOffLeavesMoveAndAimWritable)
{
    // Aim is index 5, the last of the camera range, and Fire is 6, the first of the character
    // range. Checking both, and Action at the far end, pins the borders of the group.
    manager.EnableInputGroup(InputGroup::Character, false);
    script.SetAxis(0, "Vertical", 1.0f);
    script.PressButton(0, "Aim");
    script.PressButton(0, "Fire");
    script.PressButton(0, "Action");
    Frame();

    EXPECT_TRUE(manager.GetInput(InputType::Move).Valid);
    EXPECT_TRUE(manager.GetInput(InputType::Aim, false));
    EXPECT_FALSE(manager.GetInput(InputType::Fire).Valid);
    EXPECT_FALSE(manager.GetInput(InputType::Action).Valid);

    manager.EnableInputGroup(InputGroup::All, true);
    // Fire was never released in the script, so it is written again as soon as its channel is
    // enabled.
    Frame();
    EXPECT_TRUE(manager.GetInput(InputType::Fire, false));
}

TEST_F(InputManagerTest, TypedReadsGiveTheDefaultWhenInvalidAndThrowOnTheWrongKind)
{
    EXPECT_EQ(manager.GetInput(InputType::Move, Vector2(7, 7)), Vector2(7, 7)); // before any refresh
    Frame();

    // After one refresh Move holds a Vector2 and Jump a bool, even with nothing pressed, so asking
    // for the other kind reaches std::get and throws.
    EXPECT_THROW(manager.GetInput(InputType::Move, false), std::bad_variant_access);
    EXPECT_THROW(manager.GetInput(InputType::Jump, Vector2::Zero), std::bad_variant_access);
    // Enabled only stops writes: a channel switched off after its write still reads its value.
    manager.EnableInputGroup(InputGroup::All, false);
    EXPECT_EQ(manager.GetInput(InputType::Move, Vector2(7, 7)), Vector2::Zero);
}

TEST(InputManagerPresetTest, AMissingPresetIsLoggedOnceAndTheRefreshRunsNothing)
{
    HeadlessRunner runner;
    // The capture starts before the manager exists, because OnCreate already looks for the preset
    // and logs the miss. The five refreshes then retry the same kind without logging again.
    LogCapture log;
    InputManager& manager = runner.GetScene().CreateGameObject("CameraInput").AddComponent<InputManager>();
    for (int frame = 0; frame < 5; ++frame)
    {
        runner.Step();
        manager.GameUpdate();
    }

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no input preset"));
    EXPECT_EQ(manager.GetInputPresetCurrent(), nullptr);
    EXPECT_FALSE(manager.GetInput(InputType::Move).Valid);
}

TEST_F(InputManagerTest, AskingForAPresetTheObjectLacksKeepsTheCurrentOne)
{
    LogCapture log;
    manager.SetInputPreset(InputPreset::FPS);

    EXPECT_EQ(manager.GetInputPresetCurrent(), &preset);
    // The wanted kind stays ThirdPerson because SetInputPreset stores a kind only when it finds a
    // match. The next GameUpdate therefore has no reason to switch.
    EXPECT_EQ(manager.GetWantedPreset(), InputPreset::ThirdPerson);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(InputManagerInstanceTest, IsMadeUnderTheCameraRootWhenTheSceneHasNone)
{
    HeadlessRunner runner;

    InputManager& manager = InputManager::Instance();

    EXPECT_EQ(manager.GetName(), "CameraInput");
    ASSERT_NE(manager.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(manager.GetTransform().GetParent()->GetGameObject().GetName(), "GameCamera");
    // A second call must return the same manager, not make another one.
    EXPECT_EQ(&InputManager::Instance(), &manager);
}

TEST(InputManagerInstanceTest, ItsStartLiftsTheIdleTouchLayerAndTheFrameworkReadsIt)
{
    HeadlessRunner runner;
    InputManager& manager = runner.GetScene().CreateGameObject("CameraInput").AddComponent<InputManager>();
    runner.Step();
    // This object has no preset, yet InputWrapper::Mobile still follows the manager, since
    // GameUpdate copies it before looking at presets.
    manager.GameUpdate();

    EXPECT_TRUE(manager.IsMobileInput());
    EXPECT_TRUE(InputWrapper::Mobile);
    GameObject* touch = runner.GetRuntime().Find("GameCamera/MobileControls");
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->IsActiveInHierarchy());
    EXPECT_TRUE(MobileControls::Instance().GetControls().empty()); // no layout in the game
}
