/*
 * Drives the touch controls from layout text and scripted fingers, then checks what buttons,
 * sticks and the zoom gesture report. The fixture builds a headless runner, a finger script and
 * the MobileControls instance; a test adds controls, scripts touches by frame and finger, and
 * steps the runner up to the frame it wants to look at. Tables of cases cover edges and
 * thresholds. The layout tests point the asset root at their own data and put it back afterwards.
 */
#include "game/controls/MobileControls.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "game/controls/Button.h"
#include "game/controls/InputWrapper.h"
#include "game/controls/Stick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
JsonValue Parse(const std::string& text)
{
    // A failed expectation does not stop the test, so after bad text the value is still returned
    // and the failure shows up here first.
    JsonReadResult read = JsonReader::Read(text);
    EXPECT_TRUE(read.IsOk());
    return read.value;
}
} // namespace

// The touch layer alone on a 1920 x 1080 screen, fed by scripted fingers.
class MobileControlsTest : public testing::Test
{
protected:
    MobileControlsTest() { runner.SetScreenSize(1920, 1080); }

    // One button covering x 192..576 and, from the top, y 108..324 (so 756..972 from the bottom).
    TouchControls::Button& AddButton(const std::string& extra = "")
    {
        // The extra text lands inside the button's own object, before the closing braces, so it
        // must start with a comma, as in , "Toggle": true.
        touch.Deserialize(Parse(R"({"0": {"Type": 3, "PositionX": 0.1, "PositionY": 0.1, "SizeX": 0.2,
                                          "SizeY": 0.2, "InputKey0": "Jump")" +
                                extra + "}}"));
        // Type 3 makes a Button, so the cast holds. The reference lasts only until the next
        // Deserialize, which destroys the controls it replaces.
        return *dynamic_cast<TouchControls::Button*>(touch.TryGetControl("Jump"));
    }

    // Members are built in the order they are declared: the script needs the runner's runtime, and
    // the instance is taken once both exist.
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    MobileControls& touch = MobileControls::Instance();
};

struct ButtonPlaceCase
{
    // Used as the suffix of the test's name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* name;
    Vector2 at; // pixels from the bottom left
    bool pressed;
};

// On a screen 1080 high, y 960 lies 120 from the top, inside 108..324, while y 120 lies 960 from
// the top and misses. Across, the left edge counts and the right one does not: 192 is in, 576 is
// out.
const ButtonPlaceCase ButtonPlaceCases[] = {
    {"InsideNearTheTop", {300, 960}, true},
    {"SameHeightMeasuredFromTheBottomIsOutside", {300, 120}, false},
    {"LeftEdgeIsInside", {192, 900}, true},
    {"RightEdgeIsOutside", {576, 900}, false},
};

class MobileControlsButtonPlace : public MobileControlsTest,
                                  public testing::WithParamInterface<ButtonPlaceCase>
{
};

TEST_P(MobileControlsButtonPlace, RectangleIsMeasuredFromTheTopOfTheScreen)
{
    TouchControls::Button& button = AddButton();
    script.Touch(1, 0, GetParam().at);
    // Two steps end on the frame in which the button first sees the finger, so a hit still reads
    // Begin and not yet Pressed.
    runner.Step(2, 0.02f);

    EXPECT_EQ(button.IsPressed(), GetParam().pressed);
    EXPECT_EQ(button.State == TouchControls::Button::ButtonState::Begin, GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(Places, MobileControlsButtonPlace, testing::ValuesIn(ButtonPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileControlsTest, ToggleFlipsOnEachPressAndKeepsItsStateWhenReleased)
{
    TouchControls::Button& button = AddButton(R"(, "Toggle": true)");
    script.Touch(1, 0, {300, 900});
    script.EndTouch(2, 0);
    script.Touch(4, 0, {300, 900});
    script.EndTouch(5, 0);
    // Four steps take in the whole first tap but not the second press, so the button is up again
    // and still on. The next three steps take in the second tap, which turns it off.
    runner.Step(4, 0.02f);
    EXPECT_TRUE(button.IsPressed());

    runner.Step(3, 0.02f);
    EXPECT_FALSE(button.IsPressed());
}

struct HoldCase
{
    const char* name;
    bool holdDrag;
    // 1 frame is 0.1 s, under the timeout; 5 frames are 0.5 s, over it.
    int heldFrames; // of 0.1 s
    TouchControls::Button::ButtonState onRelease;
};

// Held past the 0.3 s timeout, a release reports nothing, unless the button is meant to be held.
const HoldCase HoldCases[] = {
    {"QuickTapEnds", false, 1, TouchControls::Button::ButtonState::End},
    {"LongHoldReportsNothing", false, 5, TouchControls::Button::ButtonState::None},
    {"HoldButtonEndsAfterALongHold", true, 5, TouchControls::Button::ButtonState::End},
};

class MobileControlsHold : public MobileControlsTest, public testing::WithParamInterface<HoldCase>
{
};

TEST_P(MobileControlsHold, ReleaseAfterTheHoldTimeout)
{
    // Both branches write "HoldDrag" out, so no case depends on the button's default.
    TouchControls::Button& button =
        AddButton(GetParam().holdDrag ? R"(, "HoldDrag": true)" : R"(, "HoldDrag": false)");
    script.Touch(1, 0, {300, 900});
    script.EndTouch(2 + GetParam().heldFrames, 0);
    // Stops one frame short of the release. With 5 held frames the finger lifts at 7: seven steps
    // still read Pressed, the eighth shows the release, and the ninth is back to None.
    runner.Step(2 + GetParam().heldFrames, 0.1f);
    EXPECT_EQ(button.State, TouchControls::Button::ButtonState::Pressed);

    runner.Step(0.1f);
    EXPECT_EQ(button.State, GetParam().onRelease);
    EXPECT_FALSE(button.IsPressed());
    // What a release reports lasts a single frame.
    runner.Step(0.1f);
    EXPECT_EQ(button.State, TouchControls::Button::ButtonState::None);
}

INSTANTIATE_TEST_SUITE_P(Holds, MobileControlsHold, testing::ValuesIn(HoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DragCase
{
    const char* name;
    // Added to the press point, and judged by its length in any direction: the squares 9 and 8
    // stay under 10, while 16 goes over.
    Vector2 move;
    bool pressed;
};

// √10 ≈ 3.16 pixels.
const DragCase DragCases[] = {
    {"ThreePixelsIsStillATap", {3, 0}, true},
    {"DiagonalJustUnder", {2, 2}, true}, // 2.83
    {"FourPixelsIsADrag", {0, 4}, false},
};

class MobileControlsDrag : public MobileControlsTest, public testing::WithParamInterface<DragCase>
{
};

TEST_P(MobileControlsDrag, ADragPastTheThresholdCancelsThePress)
{
    TouchControls::Button& button = AddButton(R"(, "InvalidateOnDrag": true)");
    script.Touch(1, 0, {300, 900});
    script.MoveTouch(2, 0, Vector2(300, 900) + GetParam().move);
    runner.Step(3, 0.02f);

    EXPECT_EQ(button.IsPressed(), GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(Drags, MobileControlsDrag, testing::ValuesIn(DragCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StickCase
{
    const char* name;
    // Applied after the curve: 0.5 at the rim gives 0.5. Scaling the offset first would give 0.5
    // squared, 0.25.
    float sensitivity;
    Vector2 offset; // of the finger from where it went down
    // The offset over the radius, squared, with its direction kept: 32 / 64 = 0.5 reads 0.25, and
    // 64 pixels down reads -1. An offset of 200 pixels is beyond the radius and is held at 1.
    Vector2 axis;
};

// Radius 160/2 - 32/2 = 64 pixels; the response is quadratic and reaches 1 at the rim.
const StickCase StickCases[] = {
    {"HalfWayReadsAQuarter", 1.0f, {32, 0}, {0.25f, 0}},
    {"AtTheRimReadsOne", 1.0f, {0, -64}, {0, -1}},
    {"PastTheRimClamps", 1.0f, {200, 0}, {1, 0}},
    {"SensitivityScalesTheOutput", 0.5f, {64, 0}, {0.5f, 0}},
};

class MobileControlsStick : public MobileControlsTest, public testing::WithParamInterface<StickCase>
{
};

TEST_P(MobileControlsStick, ReadsTheFingersOffsetThroughAQuadraticResponse)
{
    touch.Deserialize(
        Parse(R"({"0": {"Type": 1, "Side": 0, "InputKey0": "Horizontal", "InputKey1": "Vertical",
                                      "Sensitivity": )" +
              std::to_string(GetParam().sensitivity) + "}}"));
    // x 400 is on the left half of the 1920 pixels, where a stick with Side 0 takes its finger.
    script.Touch(1, 0, {400, 400});
    script.MoveTouch(2, 0, Vector2(400, 400) + GetParam().offset);
    runner.Step(3, 0.02f);

    // "Vertical" is the second key, so this also checks that a control can be found by it.
    TouchControls::BaseControl* stick = touch.TryGetControl("Vertical");
    ASSERT_NE(stick, nullptr);
    EXPECT_NEAR(stick->GetInputAxis().x, GetParam().axis.x, 1e-5f);
    EXPECT_NEAR(stick->GetInputAxis().y, GetParam().axis.y, 1e-5f);
    // The flag is static and outlives the test, so it is set back below for the tests that follow.
    // The assertion that can leave early comes before it is set.
    InputWrapper::Mobile = true;
    EXPECT_NEAR(InputWrapper::GetAxis("Horizontal"), GetParam().axis.x, 1e-5f);
    InputWrapper::Mobile = false;
}

INSTANTIATE_TEST_SUITE_P(Offsets, MobileControlsStick, testing::ValuesIn(StickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileControlsTest, AStickOnTheLeftIgnoresAFingerThatStartsOnTheRight)
{
    touch.Deserialize(
        Parse(R"({"0": {"Type": 1, "Side": 0, "InputKey0": "Horizontal", "InputKey1": "Vertical"}})"));
    // 1400 is right of the middle at 960. The 64 pixel move would read a full 1 if the stick took
    // this finger, so a zero shows that it did not.
    script.Touch(1, 0, {1400, 400});
    script.MoveTouch(2, 0, {1464, 400});
    runner.Step(3, 0.02f);

    EXPECT_EQ(touch.TryGetControl("Horizontal")->GetInputAxis(), Vector2::Zero);
}

// Layouts from the fixtures: FPS and Orbit are sound, RPG is cut off, RTS is empty, ThirdPerson missing.
class MobileControlsLayout : public MobileControlsTest
{
protected:
    void SetUp() override
    {
        // LoadLayout's "Config/MobileLayouts/" paths are then looked up under the test data.
        AssetFiles::SetRoot(std::string(HEROCITY_SOURCE_DIR) + "/game/controls/testdata");
    }
    void TearDown() override { AssetFiles::SetRoot(savedRoot); }

    // The first key of each control in running order, with a space after each one, the last
    // included; expected texts therefore end in a space.
    std::string Keys() const
    {
        std::string keys;
        for (TouchControls::BaseControl* control : touch.GetControls())
            keys += control->InputKey0 + " ";
        return keys;
    }

    // Read while the fixture is being built, before SetUp changes the root, so TearDown can
    // restore the real one.
    std::string savedRoot = AssetFiles::GetRoot();
};

TEST_F(MobileControlsLayout, ControlsRunByPriorityKeepingTheLayoutsOrderOnTies)
{
    touch.LoadLayout(MobileControls::Layout::FPS);

    EXPECT_EQ(Keys(), "Jump Fire Horizontal Horizontal_R ");
}

TEST_F(MobileControlsLayout, MissingOrEmptyLayoutsChangeNothingQuietly)
{
    LogCapture log;
    touch.LoadLayout(MobileControls::Layout::Orbit);
    // Remembered before the two loads that should do nothing. Keys left unchanged show that
    // neither of them cleared the list.
    std::string orbit = Keys();

    touch.LoadLayout(MobileControls::Layout::ThirdPerson);
    touch.LoadLayout(MobileControls::Layout::RTS);

    EXPECT_EQ(Keys(), orbit);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MobileControlsLayout, AMalformedLayoutIsLoggedOnceAndLoadsNothing)
{
    touch.LoadLayout(MobileControls::Layout::FPS);
    // Started after the good layout has loaded, so the count covers the malformed one alone.
    LogCapture log;

    touch.LoadLayout(MobileControls::Layout::RPG);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RPGLayout"));
    // The controls of the FPS layout are still there, since LoadLayout gives up before anything is
    // destroyed.
    EXPECT_EQ(Keys(), "Jump Fire Horizontal Horizontal_R ");
}

TEST_F(MobileControlsLayout, ALayoutWrittenBackReadsToTheSameText)
{
    for (MobileControls::Layout layout : {MobileControls::Layout::FPS, MobileControls::Layout::Orbit})
    {
        touch.LoadLayout(layout);
        std::string written = JsonWriter::Write(touch.Serialize());

        // The comparison is with the first written text and not with the layout file, so settings
        // the file leaves out do not matter.
        touch.Deserialize(Parse(written));

        EXPECT_EQ(JsonWriter::Write(touch.Serialize()), written);
    }
}

TEST_F(MobileControlsLayout, TwoFingersPinchingInsideTheZoomAreaZoom)
{
    touch.LoadLayout(MobileControls::Layout::Orbit);
    // The gap between the fingers grows from 300 to 492 pixels, and 192 / 1920 = 0.1 is the zoom
    // expected.
    script.Touch(1, 0, {800, 500});
    script.Touch(1, 1, {1100, 500});
    script.MoveTouch(2, 0, {704, 500});
    script.MoveTouch(2, 1, {1196, 500}); // the fingers 192 px further apart: a tenth of 1920
    runner.Step(3, 0.02f);

    InputWrapper::Mobile = true;
    EXPECT_NEAR(InputWrapper::GetZoom("Zoom"), 0.1f, 1e-5f);
    InputWrapper::Mobile = false;
}
