/*
 * Drives a slider through its setters and through scripted touches, and checks both the final
 * value and the events raised on the way. The shared fixture sets the range to 0..10 and records
 * what ValueChanged delivers in a vector, so a test can assert how many events came and in which
 * order.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

class SliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        slider.SetMinValue(0.0f);
        slider.SetMaxValue(10.0f);
        // Added after the range is set, so the list holds only what the test itself causes.
        slider.ValueChanged.Add([this](float value) { changes.push_back(value); });
    }

    // The order matters: each of the members canvas, bar and slider is built from the one before
    // it, and members are initialised in declaration order.
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    // 400 wide at the centre: its left end at x 760, its right end at 1160.
    RectTransform& bar = scene.AddImage("Volume", canvas, {0, 0}, {400, 40});
    Slider& slider = bar.GetGameObject().AddComponent<Slider>();
    std::vector<float> changes;
};

struct SliderValueCase
{
    // Used as the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    bool wholeNumbers;
    float set;
    float value;
};

const SliderValueCase SliderValueCases[] = {
    {"Inside", false, 2.5f, 2.5f},
    {"AboveTheMaximum", false, 15.0f, 10.0f},
    {"BelowTheMinimum", false, -3.0f, 0.0f},
    {"NotANumber", false, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    {"RoundedToAWholeNumber", true, 3.6f, 4.0f},
};

class SliderValue : public SliderTest, public testing::WithParamInterface<SliderValueCase>
{
};

TEST_P(SliderValue, IsClampedToTheRange)
{
    slider.SetWholeNumbers(GetParam().wholeNumbers);
    // None of the cases ends at 5, so SetValue has a real change to raise each time; starting from
    // the default 0 would hide the event in the cases that end at 0. The silent setter keeps the
    // list empty.
    slider.SetValueWithoutNotify(5.0f);

    slider.SetValue(GetParam().set);

    EXPECT_FLOAT_EQ(slider.GetValue(), GetParam().value);
    EXPECT_EQ(changes, std::vector<float>{GetParam().value});
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValue, testing::ValuesIn(SliderValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, RaisesOnlyOnChangeAndTheSilentSetterNever)
{
    slider.SetValue(4.0f);
    slider.SetValue(4.0f);
    slider.SetValue(12.0f);
    slider.SetValue(11.0f); // clamps to the same 10
    slider.SetValueWithoutNotify(1.0f);

    EXPECT_EQ(changes, (std::vector<float>{4.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);
}

TEST_F(SliderTest, ShrinkingTheRangeClampsTheValueAndSaysSo)
{
    slider.SetValue(8.0f);

    slider.SetMaxValue(5.0f);

    EXPECT_FLOAT_EQ(slider.GetValue(), 5.0f);
    EXPECT_EQ(changes, (std::vector<float>{8.0f, 5.0f}));
}

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFillFollows)
{
    RectTransform& fill = scene.AddElement("Fill", bar.GetGameObject(), {0, 0}, {0, 0});
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    slider.SetFillRect(&fill);
    // The bar runs from 760 to 1160, so 1060 is 300 / 400 = 0.75 along, which gives 7.5 of 10 and
    // a fill 300 wide.
    scene.script.Touch(0, 0, {1060, 540}); // three quarters along
    scene.script.MoveTouch(1, 0, {1500, 540});
    scene.script.EndTouch(2, 0);

    scene.runner.Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5f);
    EXPECT_NEAR(fill.GetScreenRect().width, 300.0f, 1e-3f);
    scene.runner.Step(2, 0.02f);

    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f); // dragged past the end
    EXPECT_EQ(changes, (std::vector<float>{7.5f, 10.0f}));
}

TEST_F(SliderTest, ADisplayOnlyBarIgnoresPointers)
{
    slider.SetInteractable(false);
    // The setter still works on a slider that is not interactable; only the pointer path is
    // refused. The tap would otherwise give 7.5.
    slider.SetValue(2.0f);
    scene.Tap(0, {1060, 540});

    scene.runner.Step(2, 0.02f);

    EXPECT_FLOAT_EQ(slider.GetValue(), 2.0f);
}
