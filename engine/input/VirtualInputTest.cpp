/*
 * Checks how VirtualInput shares names between widgets and the desktop source. The axis tests
 * cover claiming, refusing and freeing a name, and which source's value wins. The button tests
 * play small scripts of presses, latch after each step and compare the held state and both edges
 * with a table.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

TEST(VirtualAxisTest, DuplicateNameIsRefusedAndItsWritesReachOnlyItself)
{
    VirtualInput layer;
    LogCapture log;
    VirtualAxis first(layer, "Horizontal");
    VirtualAxis second(layer, "Horizontal");

    // The refused axis gets the larger value on purpose: if the layer mixed it in, 0.7 would beat
    // -0.25 and show up in GetAxis.
    second.Update(0.7f);
    first.Update(-0.25f);

    EXPECT_TRUE(first.IsRegistered());
    EXPECT_FALSE(second.IsRegistered());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Horizontal' is already registered"));
    EXPECT_FLOAT_EQ(layer.GetAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(second.GetValue(), 0.7f);
}

struct AxisReleaseCase
{
    const char* name;
    // Takes both the layer and the axis because a name can be given up from either side; each case
    // uses just one of them.
    std::function<void(VirtualInput&, std::optional<VirtualAxis>&)> release;
};

// Each way a widget lets go of its name must free it: the next widget then registers and is read.
const AxisReleaseCase AxisReleaseCases[] = {
    {"Destroyed", [](VirtualInput&, std::optional<VirtualAxis>& axis) { axis.reset(); }},
    {"Removed", [](VirtualInput&, std::optional<VirtualAxis>& axis) { axis->Remove(); }},
    {"UnregisteredByName",
     [](VirtualInput& layer, std::optional<VirtualAxis>&) { layer.UnregisterAxis("MapZoom"); }},
};

class VirtualAxisRelease : public testing::TestWithParam<AxisReleaseCase>
{
};

TEST_P(VirtualAxisRelease, FreesTheNameForTheNextWidget)
{
    VirtualInput layer;
    // The optional lets the Destroyed case end the axis's life in the middle of the test, while
    // the layer lives on.
    std::optional<VirtualAxis> old;
    old.emplace(layer, "MapZoom");
    old->Update(1.0f);

    GetParam().release(layer, old);

    EXPECT_FALSE(layer.IsAxisRegistered("MapZoom"));
    EXPECT_FLOAT_EQ(layer.GetAxis("MapZoom"), 0.0f);
    // Only the Destroyed case leaves this empty. In the other two the axis object survives and
    // must know that it has lost its name.
    if (old)
    {
        EXPECT_FALSE(old->IsRegistered());
    }
    VirtualAxis next(layer, "MapZoom");
    next.Update(0.5f);
    EXPECT_TRUE(next.IsRegistered());
    EXPECT_FLOAT_EQ(layer.GetAxis("MapZoom"), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, VirtualAxisRelease, testing::ValuesIn(AxisReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AxisCombineCase
{
    const char* name;
    float widget;
    float desktop;
    float expected;
};

const AxisCombineCase AxisCombineCases[] = {
    {"DesktopOnly", 0.0f, -1.0f, -1.0f},
    {"WidgetOnly", 0.4f, 0.0f, 0.4f},
    {"LargerMagnitudeWinsAgainstSign", 0.3f, -1.0f, -1.0f},
    {"SmallerDesktopLoses", -0.8f, 0.5f, -0.8f},
};

class VirtualAxisCombine : public testing::TestWithParam<AxisCombineCase>
{
};

TEST_P(VirtualAxisCombine, GivesTheValueOfLargerMagnitude)
{
    VirtualInput layer;
    VirtualAxis stick(layer, "Vertical");
    stick.Update(GetParam().widget);
    layer.SetDesktopAxis("Vertical", GetParam().desktop);

    EXPECT_FLOAT_EQ(layer.GetAxis("Vertical"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, VirtualAxisCombine, testing::ValuesIn(AxisCombineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualAxisTest, DesktopSourceReadsWithoutRegisteringSoAWidgetCanStillClaimTheName)
{
    VirtualInput layer;
    layer.SetDesktopAxis("Horizontal", 1.0f);
    ASSERT_FLOAT_EQ(layer.GetAxis("Horizontal"), 1.0f);

    // Capturing starts just before the widget is made, so the count covers its registration: a
    // name used only by the desktop must not be reported as taken.
    LogCapture log;
    VirtualAxis stick(layer, "Horizontal");

    EXPECT_TRUE(stick.IsRegistered());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One frame of a button script: what happens before the frame's latch, then what every reader sees.
struct ButtonFrame
{
    // The test treats any text other than "press" and "release" as a desktop action, and only
    // "desktop down" as pressed.
    std::vector<const char*> actions; // "press", "release", "desktop down", "desktop up"
    bool held;
    bool down;
    bool up;
};

struct ButtonScriptCase
{
    const char* name;
    std::vector<ButtonFrame> frames;
};

// In EitherSourceHolds the widget presses before the desktop lets go, so the combined state never
// drops between the two actions and no edge appears. The order inside a step therefore matters.
const ButtonScriptCase ButtonScriptCases[] = {
    {"PressHoldRelease",
     {{{"press"}, true, true, false},
      {{}, true, false, false},
      {{"release"}, false, false, true},
      {{}, false, false, false}}},
    {"TapBetweenTwoFramesStillGivesBothEdges",
     {{{"press", "release"}, false, true, true}, {{}, false, false, false}}},
    {"DesktopWhileWidgetHoldsMakesNoEdge",
     {{{"press"}, true, true, false},
      {{"desktop down"}, true, false, false},
      {{"desktop up"}, true, false, false},
      {{"release"}, false, false, true}}},
    {"EitherSourceHolds",
     {{{"desktop down"}, true, true, false},
      {{"press", "desktop up"}, true, false, false},
      {{"release"}, false, false, true}}},
};

class VirtualButtonScript : public testing::TestWithParam<ButtonScriptCase>
{
};

TEST_P(VirtualButtonScript, EdgesLastExactlyOneFrameOfTheCombinedState)
{
    VirtualInput layer;
    int frame = 0;
    for (const ButtonFrame& step : GetParam().frames)
    {
        // Copying into a std::string makes the comparisons below compare text and not pointers.
        for (std::string action : step.actions)
        {
            if (action == "press")
                layer.PressButton("Jump");
            else if (action == "release")
                layer.ReleaseButton("Jump");
            else
                layer.SetDesktopButton("Jump", action == "desktop down");
        }
        layer.Latch();
        // Reading must not use up an edge, so the second and third readers have to get the same
        // answers as the first.
        for (int reader = 0; reader < 3; ++reader) // every reader of the frame sees the same
        {
            EXPECT_EQ(layer.GetButton("Jump"), step.held) << "frame " << frame << ", reader " << reader;
            EXPECT_EQ(layer.GetButtonDown("Jump"), step.down) << "frame " << frame << ", reader " << reader;
            EXPECT_EQ(layer.GetButtonUp("Jump"), step.up) << "frame " << frame << ", reader " << reader;
        }
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, VirtualButtonScript, testing::ValuesIn(ButtonScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualButtonTest, PressDuringAFrameWaitsForTheNextLatch)
{
    VirtualInput layer;
    layer.Latch();

    // Pressed after the latch, so this frame's answers are already fixed. The press is kept and
    // gives its edge at the next latch.
    layer.PressButton("Fire");

    EXPECT_FALSE(layer.GetButton("Fire"));
    EXPECT_FALSE(layer.GetButtonDown("Fire"));
    layer.Latch();
    EXPECT_TRUE(layer.GetButtonDown("Fire"));
}

TEST(VirtualButtonTest, ReadingRegistersButTheDesktopSourceDoesNot)
{
    VirtualInput layer;
    layer.SetDesktopButton("Fly", true);
    EXPECT_FALSE(layer.IsButtonRegistered("Fly"));

    // Swim was never pressed by either source. The read answers false, yet it is enough to
    // register the name.
    EXPECT_FALSE(layer.GetButton("Swim"));
    EXPECT_TRUE(layer.IsButtonRegistered("Swim"));
}
