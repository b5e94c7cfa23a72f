/*
 * Exercises the desktop key map at both ends: reading binding documents, and turning device state
 * into virtual axis and button values. The document tests start a log capture before parsing,
 * because bad entries are reported as logged errors while the rest is kept. The other tests share
 * a fixture with one small map; they set raw device state, run a frame start, then read the
 * virtual layer. Held keys and buttons carry over from frame to frame within a test, which is how
 * presses, holds and releases are told apart.
 */
#include "engine/input/DesktopBindings.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(DesktopBindingsTest, ShippedMapCoversEveryAxisAndButtonTheGameReads)
{
    LogCapture log;
    DesktopBindings bindings = DesktopBindings::Load(AssetFiles::PathOf("config/InputBindings.json"));

    // Unknown input names are logged as errors, so a count of zero also means that the names in
    // the shipped map were recognised.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Keys are required on both sides: an axis that could be pushed right but not left fails, and
    // a stick or pointer source does not make up for it.
    auto hasAxis = [&](const std::string& name) {
        return std::any_of(bindings.GetAxes().begin(), bindings.GetAxes().end(), [&](const auto& axis) {
            return axis.name == name && !axis.positive.empty() && !axis.negative.empty();
        });
    };
    // A button bound only to the pad fails here, since a desktop player needs a key or a mouse
    // button for it.
    auto hasButton = [&](const std::string& name) {
        return std::any_of(
            bindings.GetButtons().begin(), bindings.GetButtons().end(), [&](const auto& button) {
                return button.name == name && (!button.keys.empty() || !button.mouseButtons.empty());
            });
    };
    for (const char* axis :
         {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R", "Vertical_Heli", "Lean", "Radio"})
        EXPECT_TRUE(hasAxis(axis)) << axis;
    for (const char* button :
         {"Aim", "Fire", "Fire2", "Crouch", "Walk", "Jump", "Sprint", "Jab", "Cross", "ShootRope", "Fly",
          "Action", "Reset", "SuperKick", "TurnRight", "TurnLeft", "Swim"})
        EXPECT_TRUE(hasButton(button)) << button;
    // A pad alone can walk, look, jump and fight.
    for (const auto& axis : bindings.GetAxes())
    {
        bool moves = axis.name == "Horizontal" || axis.name == "Vertical" || axis.name == "Horizontal_R" ||
                     axis.name == "Vertical_R";
        // Reads as "if it moves, it has a pad source": other axes pass at once. That the four axes
        // exist at all is settled by the key check above.
        EXPECT_TRUE(!moves || !axis.gamepad.empty()) << axis.name;
    }
    for (const auto& button : bindings.GetButtons())
    {
        bool basic =
            button.name == "Jump" || button.name == "Fire" || button.name == "Aim" || button.name == "Jab";
        EXPECT_TRUE(!basic || !button.gamepad.empty()) << button.name;
    }
}

TEST(DesktopBindingsTest, MalformedDocumentIsLoggedAndDrivesNothing)
{
    LogCapture log;
    DesktopBindings bindings = DesktopBindings::Parse("{\"axes\": [", "broken.json");

    EXPECT_TRUE(bindings.GetAxes().empty());
    // The second argument of Parse is only a label for messages, so no file named broken.json is
    // needed.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read broken.json"));
}

TEST(DesktopBindingsTest, BadEntriesAreSkippedAndTheRestKept)
{
    LogCapture log;
    DesktopBindings bindings = DesktopBindings::Parse(R"({
        "axes": [{"positive": ["D"]}, {"name": "Horizontal", "positive": ["D", "Hyper"], "negative": ["A"]}],
        "buttons": [{"name": "Fire", "keys": "F", "mouse": ["Left", "Fourth"]}]
    })",
                                                      "test.json");

    ASSERT_EQ(bindings.GetAxes().size(), 1u);
    // An unknown name drops out of its list alone: "Hyper" goes, while D and the axis itself stay.
    // The axis without a name is dropped whole, which leaves one.
    EXPECT_EQ(bindings.GetAxes()[0].positive, std::vector<KeyCode>{KeyCode::D});
    ASSERT_EQ(bindings.GetButtons().size(), 1u);
    EXPECT_TRUE(bindings.GetButtons()[0].keys.empty());
    EXPECT_EQ(bindings.GetButtons()[0].mouseButtons, std::vector<MouseButton>{MouseButton::Left});
    // One error each for the axis without a name, "Hyper", the keys given as a string instead of a
    // list, and "Fourth".
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("unknown input 'Hyper'"));
    EXPECT_TRUE(log.Contains("unknown input 'Fourth'"));
}

class DesktopBindingsApply : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fields are filled by position: name, positive keys, negative keys, pad axes, pointer
        // axes. Scale is left out and stays 1.
        bindings.AddAxis(
            {"Vertical", {KeyCode::W, KeyCode::UpArrow}, {KeyCode::S}, {GamepadAxis::LeftY}, {}});
        bindings.AddButton({"Fire", {KeyCode::F}, {MouseButton::Left}, {GamepadButton::RightTrigger}});
    }

    // One frame start: the platform latch, the key map, the virtual latch.
    void Frame()
    {
        // The key map reads what the platform latch has just fixed, and the layer must latch after
        // it; otherwise a press would reach the readers a frame late.
        platform.Latch(0.0f);
        bindings.Apply(platform, layer);
        layer.Latch();
    }

    DesktopBindings bindings;
    PlatformInput platform;
    VirtualInput layer;
};

TEST_F(DesktopBindingsApply, OpposingKeysCancelAndEitherKeyOfASideCounts)
{
    platform.SetKey(KeyCode::UpArrow, true);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("Vertical"), 1.0f);

    // UpArrow is still held from the frame before, so the sides add up to 1 - 1 = 0.
    platform.SetKey(KeyCode::S, true);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(layer.IsAxisRegistered("Vertical"));
}

TEST_F(DesktopBindingsApply, KeyOrMouseHoldsTheButtonAndEdgesFollowTheCombinedState)
{
    platform.SetKey(KeyCode::F, true);
    Frame();
    EXPECT_TRUE(layer.GetButtonDown("Fire"));

    // The hold passes from key to mouse between two frames. At both latches one source is down, so
    // the layer sees one unbroken hold, and the up edge waits until the mouse button is released
    // too.
    platform.SetMouseButton(MouseButton::Left, true);
    platform.SetKey(KeyCode::F, false);
    Frame();
    EXPECT_TRUE(layer.GetButton("Fire"));
    EXPECT_FALSE(layer.GetButtonDown("Fire"));
    EXPECT_FALSE(layer.GetButtonUp("Fire"));

    platform.SetMouseButton(MouseButton::Left, false);
    Frame();
    EXPECT_TRUE(layer.GetButtonUp("Fire"));
}

TEST_F(DesktopBindingsApply, KeyTappedBetweenFramesStillPressesTheButton)
{
    Frame();
    // Both changes fall between two latches, so the key is already up when the frame starts. The
    // tap must still give a down edge, which is why GetButtonDown is true while GetButton is
    // false.
    platform.SetKey(KeyCode::F, true);
    platform.SetKey(KeyCode::F, false);
    Frame();

    EXPECT_TRUE(layer.GetButtonDown("Fire"));
    EXPECT_FALSE(layer.GetButton("Fire"));
    Frame();
    EXPECT_FALSE(layer.GetButtonDown("Fire"));
}

// Keys and stick held for one frame, with the Vertical value they should give. In the second row W
// gives 1 and the stick -0.4, so 1 wins by size; in the third the keys cancel to 0 and the stick's
// -1 stands.
struct StickCase
{
    const char* name;
    bool up;     // W held
    bool down;   // S held
    float stick; // left stick y
    float axis;
};

// The keys give -1, 0 or 1; whichever of them and the stick pushes further wins, so a half-pushed
// stick never weakens a held key and a full stick is not cancelled by two opposing keys.
const StickCase StickCases[] = {
    {"StickAlone", false, false, 0.6f, 0.6f},
    {"KeyOutweighsAPartialStick", true, false, -0.4f, 1.0f},
    {"FullStickOverKeysThatCancel", true, true, -1.0f, -1.0f},
    {"KeyWithTheStickAtRest", false, true, 0.0f, -1.0f},
};

class DesktopBindingsStick : public DesktopBindingsApply, public testing::WithParamInterface<StickCase>
{
};

TEST_P(DesktopBindingsStick, AxisTakesTheFurtherPushOfKeysAndStick)
{
    platform.SetKey(KeyCode::W, GetParam().up);
    platform.SetKey(KeyCode::S, GetParam().down);
    platform.SetGamepadAxis(GamepadAxis::LeftY, GetParam().stick);
    Frame();

    EXPECT_FLOAT_EQ(layer.GetAxis("Vertical"), GetParam().axis);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pushes, DesktopBindingsStick, testing::ValuesIn(StickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopBindingsApply, TriggerPastHalfWayHoldsItsButtonWithEdges)
{
    // The trigger is moved as an axis, while Fire is bound to it as a button. 0.3 is short of half
    // way; 0.8 presses, 0.6 is still past half and keeps the hold without a new edge, and 0.2
    // releases.
    platform.SetGamepadAxis(GamepadAxis::RightTrigger, 0.3f);
    Frame();
    EXPECT_FALSE(layer.GetButton("Fire"));

    platform.SetGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    Frame();
    EXPECT_TRUE(layer.GetButtonDown("Fire"));

    platform.SetGamepadAxis(GamepadAxis::RightTrigger, 0.6f);
    Frame();
    EXPECT_TRUE(layer.GetButton("Fire"));
    EXPECT_FALSE(layer.GetButtonDown("Fire"));

    platform.SetGamepadAxis(GamepadAxis::RightTrigger, 0.2f);
    Frame();
    EXPECT_TRUE(layer.GetButtonUp("Fire"));
}

TEST(DesktopBindingsTest, ScaleAndMouseSourceAreRead)
{
    LogCapture log;
    DesktopBindings bindings = DesktopBindings::Parse(R"({"axes": [
        {"name": "Horizontal_R", "positive": ["RightArrow"], "negative": ["LeftArrow"], "scale": 0.005},
        {"name": "Mouse X", "mouse": ["X"]},
        {"name": "Broken", "mouse": ["Z"], "scale": "fast"}]})",
                                                      "test.json");

    ASSERT_EQ(bindings.GetAxes().size(), 3u);
    EXPECT_FLOAT_EQ(bindings.GetAxes()[0].scale, 0.005f);
    EXPECT_FLOAT_EQ(bindings.GetAxes()[1].scale, 1.0f);
    EXPECT_EQ(bindings.GetAxes()[1].mouse,
              std::vector<DesktopBindings::PointerAxis>{DesktopBindings::PointerAxis::X});
    // "Z" is no pointer axis and "fast" is no number: each logs one error and leaves its field at
    // the default. The entry stays because it has a name.
    EXPECT_TRUE(bindings.GetAxes()[2].mouse.empty());
    EXPECT_FLOAT_EQ(bindings.GetAxes()[2].scale, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(DesktopBindingsApply, ScaleAppliesToKeysAndStick)
{
    bindings.AddAxis(
        {"Horizontal_R", {KeyCode::RightArrow}, {KeyCode::LeftArrow}, {GamepadAxis::RightX}, {}, 0.005f});
    platform.SetKey(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("Horizontal_R"), -0.005f);

    // The key has to come up first, or its -1 would outweigh the half-pushed stick. The stick then
    // gives 0.5 * 0.005 = 0.0025.
    platform.SetKey(KeyCode::LeftArrow, false);
    platform.SetGamepadAxis(GamepadAxis::RightX, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("Horizontal_R"), 0.0025f);
}

// Pointer motion for one frame and the axis values expected from it. Both directions are divided
// by 1920: 192 / 1920 = 0.1 and -96 / 1920 = -0.05, so equal motion turns the view equally either
// way.
struct PointerCase
{
    const char* name;
    bool locked;
    Vector2 motion; // pixels moved before the frame
    float x, y;     // "Mouse X", "Mouse Y"
};

// On a 1920 x 1080 screen the unit is the larger side, as for the on-screen look pad.
const PointerCase PointerCases[] = {
    {"LockedTenthOfTheWidth", true, {192.0f, -96.0f}, 0.1f, -0.05f},
    {"FreeCursorPointsAtTheHud", false, {192.0f, -96.0f}, 0.0f, 0.0f},
    {"LockedAndStill", true, {0.0f, 0.0f}, 0.0f, 0.0f},
};

class DesktopBindingsPointer : public DesktopBindingsApply, public testing::WithParamInterface<PointerCase>
{
};

TEST_P(DesktopBindingsPointer, MouseMotionDrivesItsAxesOnlyWhileLocked)
{
    bindings.AddAxis({"Mouse X", {}, {}, {}, {DesktopBindings::PointerAxis::X}});
    bindings.AddAxis({"Mouse Y", {}, {}, {}, {DesktopBindings::PointerAxis::Y}});
    platform.SetScreenSize(1920, 1080);
    platform.SetCursorLocked(GetParam().locked);
    platform.MovePointer({960.0f, 540.0f}, GetParam().motion);
    Frame();

    EXPECT_FLOAT_EQ(layer.GetAxis("Mouse X"), GetParam().x);
    EXPECT_FLOAT_EQ(layer.GetAxis("Mouse Y"), GetParam().y);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("Mouse X"), 0.0f); // motion lasts one frame
}

INSTANTIATE_TEST_SUITE_P(Cursor, DesktopBindingsPointer, testing::ValuesIn(PointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopBindingsApply, TheWheelDrivesItsAxisScaledWithAFreeCursorForOneFrame)
{
    bindings.AddAxis({"MapZoom", {}, {}, {}, {DesktopBindings::PointerAxis::Wheel}, -5.0f});
    platform.SetCursorLocked(false);
    platform.Scroll({0.0f, 2.0f});
    Frame();
    // Two notches times the scale of -5 give -10: the result is not held to -1..1, and a negative
    // scale reverses the direction.
    EXPECT_FLOAT_EQ(layer.GetAxis("MapZoom"), -10.0f);
    Frame();
    EXPECT_FLOAT_EQ(layer.GetAxis("MapZoom"), 0.0f);
}

TEST_F(DesktopBindingsApply, LeftButtonTakenByTheHudPressesNothingButOtherSourcesStillDo)
{
    platform.SetMouseButton(MouseButton::Left, true);
    // Frame() leaves the last argument of Apply at false, so the three steps are written out here
    // to pass true.
    platform.Latch(0.0f);
    bindings.Apply(platform, layer, true);
    layer.Latch();
    EXPECT_FALSE(layer.GetButton("Fire"));

    // The left button is still down and still taken. F gives a fresh down edge because the taken
    // press never counted as a hold.
    platform.SetKey(KeyCode::F, true);
    platform.Latch(0.0f);
    bindings.Apply(platform, layer, true);
    layer.Latch();
    EXPECT_TRUE(layer.GetButtonDown("Fire"));
}
