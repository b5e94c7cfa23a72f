/*
 * Checks a toggle alone and in a group, through its setters and through simulated taps. AddToggle
 * records each ValueChanged as a string such as "Sound on", so the tests compare the order of
 * events as well as the final state. The setter cases form a table run by one parameterized test,
 * while the tap tests queue touches and then step the scene.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class ToggleTest : public testing::Test
{
protected:
    Toggle& AddToggle(const std::string& name, Vector2 position, std::vector<std::string>* changes)
    {
        RectTransform& rect = scene.AddImage(name, canvas, position, {100, 100});
        Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
        // The name is captured by value and the list by pointer, so events of several toggles land
        // in one list in the order they were raised.
        toggle.ValueChanged.Add(
            [changes, name](bool on) { changes->push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    UITestScene scene;
    // Has to be declared after scene, because its initializer calls into it.
    GameObject& canvas = scene.AddCanvas("Canvas");
    std::vector<std::string> changes;
};

// One row of the table: act runs on a fresh toggle, then its value and the recorded events are
// compared with the last two fields.
struct ToggleSetCase
{
    const char* name;
    std::function<void(Toggle&)> act;
    bool isOn;
    std::vector<std::string> changes;
};

// The toggle starts off.
const ToggleSetCase ToggleSetCases[] = {
    {"SetToTheSameValue", [](Toggle& toggle) { toggle.SetIsOn(false); }, false, {}},
    {"SetToANewValue", [](Toggle& toggle) { toggle.SetIsOn(true); }, true, {"Sound on"}},
    {"SetTwice", [](Toggle& toggle) { toggle.SetIsOn(true), toggle.SetIsOn(true); }, true, {"Sound on"}},
    {"SilentSetter", [](Toggle& toggle) { toggle.SetIsOnWithoutNotify(true); }, true, {}},
    {"OnAndBack",
     [](Toggle& toggle) { toggle.SetIsOn(true), toggle.SetIsOn(false); },
     false,
     {"Sound on", "Sound off"}},
};

class ToggleSet : public ToggleTest, public testing::WithParamInterface<ToggleSetCase>
{
};

TEST_P(ToggleSet, RaisesOnlyWhenTheValueChanges)
{
    Toggle& toggle = AddToggle("Sound", {0, 0}, &changes);

    GetParam().act(toggle);

    EXPECT_EQ(toggle.IsOn(), GetParam().isOn);
    EXPECT_EQ(changes, GetParam().changes);
}

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Setters, ToggleSet, testing::ValuesIn(ToggleSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleTest, ClickFlipsItAndTheCheckMarkShowsOnlyWhileOn)
{
    Toggle& toggle = AddToggle("Music", {0, 0}, &changes);
    UIImage& mark = *scene.AddImage("Mark", toggle.GetGameObject(), {0, 0}, {40, 40})
                         .GetGameObject()
                         .GetComponent<UIImage>();
    toggle.SetGraphic(&mark);
    // Attaching the mark is enough to hide it, since SetGraphic applies the current value at once.
    EXPECT_FLOAT_EQ(mark.GetRenderedAlpha(), 0.0f);
    scene.Tap(0, {960, 540});
    scene.Tap(2, {960, 540});

    scene.runner.Step(2, 0.02f);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FLOAT_EQ(mark.GetRenderedAlpha(), 1.0f);
    scene.runner.Step(2, 0.02f);

    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Music on", "Music off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndReportsTheFirstActive)
{
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& low = AddToggle("Low", {-200, 0}, &changes);
    Toggle& high = AddToggle("High", {200, 0}, &changes);
    low.SetGroup(&group);
    high.SetGroup(&group);
    EXPECT_EQ(group.GetFirstActiveToggle(), nullptr);

    low.SetIsOn(true);
    high.SetIsOn(true);
    // Turning High on switches Low off before High raises its own event, which is why "Low off"
    // precedes "High on" in the list below.
    EXPECT_EQ(group.GetFirstActiveToggle(), &high);
    EXPECT_FALSE(low.IsOn());

    // High sits 200 right of the centre, so x is 960 + 200 = 1160. This tap adds nothing to
    // changes, because OnPointerClick returns before SetIsOn.
    scene.Tap(0, {1160, 540}); // clicking the chosen one leaves it chosen
    scene.runner.Step(2, 0.02f);
    EXPECT_TRUE(high.IsOn());

    group.SetAllowSwitchOff(true);
    scene.Tap(2, {1160, 540});
    scene.runner.Step(2, 0.02f);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Low on", "Low off", "High on", "High off"}));
}
