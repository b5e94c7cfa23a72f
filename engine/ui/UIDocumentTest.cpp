/*
 * Checks UI built from data: a whole menu loaded as a scene document, and elements copied from a
 * template or from a live object. The menu test parses the document, loads it through
 * SceneManager, finds objects by path, then taps the screen and reads what the bound listener
 * recorded. The copy tests put elements under a list of 600 by 800 and compare their anchored
 * places with their places on the screen.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What a menu's document binds its widgets to.
class MenuListener : public Component
{
public:
    std::vector<std::string> calls;

    // The names added here are the ones the document gives as "method". SetVolume and SetHard take
    // the new value of the slider or toggle, while Play takes nothing.
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Play", &MenuListener::Play);
        methods.Add("SetVolume", &MenuListener::SetVolume);
        methods.Add("SetHard", &MenuListener::SetHard);
    }
    void Play() { calls.push_back("Play"); }
    // The cast drops the fraction, so 5.0 is recorded as "SetVolume 5".
    void SetVolume(float volume) { calls.push_back("SetVolume " + std::to_string(static_cast<int>(volume))); }
    void SetHard(bool hard) { calls.push_back(hard ? "SetHard on" : "SetHard off"); }
};

// Registers the class under the name the document uses as its "type"; this runs during static
// initialization, before the tests.
const bool menuListenerType = ComponentTypes::Register<MenuListener>("MenuListener");

JsonValue Parse(const char* text)
{
    JsonReadResult result = JsonReader::Read(text);
    // A failed parse marks the test as failed without stopping it, and the error's text is read
    // only when there is an error.
    EXPECT_TRUE(result.IsOk()) << (result.error ? result.error->ToString() : "");
    return result.value;
}

// A menu as a scene document: a button, a volume slider whose saved value lies outside its range,
// and two toggles in a group, each bound to the listener by method name.
const char* MenuDocument = R"({"objects": [
    {"name": "Listener", "components": [{"type": "MenuListener"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
            {"type": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [200, 100]},
            {"type": "UIImage", "color": [1, 0, 0, 1]},
            {"type": "Button", "targetGraphic": "Canvas/Play",
             "onClick": [{"target": "Listener", "method": "Play"}]}]},
        {"name": "Volume", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "UIImage"},
            {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 25, "fillRect": "Canvas/Volume/Fill",
             "onValueChanged": [{"target": "Listener", "method": "SetVolume"}]}],
         "children": [{"name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIImage"}]}]},
        {"name": "Levels", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}]},
        {"name": "Easy", "components": [
            {"type": "RectTransform", "anchoredPosition": [400, 100], "sizeDelta": [100, 50]},
            {"type": "UIImage"},
            {"type": "Toggle", "isOn": true, "group": "Canvas/Levels"}]},
        {"name": "Hard", "components": [
            {"type": "RectTransform", "anchoredPosition": [400, -100], "sizeDelta": [100, 50]},
            {"type": "UIImage"},
            {"type": "Toggle", "group": "Canvas/Levels",
             "onValueChanged": [{"target": "Listener", "method": "SetHard"}]}]}
    ]}
]})";
} // namespace

class UIDocumentTest : public testing::Test
{
protected:
    // The path must name an object that carries a T, because the result is a reference; the path
    // is printed when the object is missing.
    template <typename T> T& Find(const char* path)
    {
        GameObject* object = scene.runner.GetRuntime().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    UITestScene scene;
    // Fetched from the runtime inside scene, so it must be declared after it.
    SceneManager& scenes = scene.runner.GetRuntime().GetService<SceneManager>();
};

TEST_F(UIDocumentTest, MenuFromADocumentIsWiredToItsListenerAndKeepsItsSliderInRange)
{
    // Has to exist before the load, since that is when the slider's value of 25, outside 0 to 10,
    // is reported.
    LogCapture capture;
    scenes.LoadSceneFromDocument("Menu", Parse(MenuDocument));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << "only the slider's value is bad data";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Slider on 'Volume'"));

    Slider& volume = Find<Slider>("Canvas/Volume");
    // The saved 25 is cut to the maximum of 10, so the bar is full and the fill's right anchor is
    // at 1. The cut itself is not reported to the listener: the calls checked below begin with
    // Play.
    EXPECT_EQ(volume.GetValue(), 10.0f);
    EXPECT_EQ(Find<RectTransform>("Canvas/Volume/Fill").GetAnchorMax().x, 1.0f);
    ToggleGroup& levels = Find<ToggleGroup>("Canvas/Levels");
    // Easy is on through its saved isOn alone, without a call to SetIsOn.
    EXPECT_EQ(levels.GetFirstActiveToggle(), &Find<Toggle>("Canvas/Easy"));

    // Screen points are the centre, 960 by 540, plus the anchored position: Play at -400 gives x
    // 560, and Hard at 400, -100 gives 1360, 440.
    scene.Tap(1, {560, 540});  // Play
    scene.Tap(3, {960, 540});  // the middle of the volume bar
    scene.Tap(5, {1360, 440}); // Hard
    for (int frame = 0; frame < 7; ++frame)
        scene.runner.Step();

    MenuListener& listener = Find<MenuListener>("Listener");
    // A tap in the middle of a bar from 0 to 10 picks 5. Easy also goes off when Hard is chosen,
    // but it has no listener in the document, so no call appears for it.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Play", "SetVolume 5", "SetHard on"}));
    EXPECT_EQ(levels.GetFirstActiveToggle(), &Find<Toggle>("Canvas/Hard"));
    EXPECT_FALSE(Find<Toggle>("Canvas/Easy").IsOn());
    // The document names the target graphic by its object's path, and the button must end up with
    // the Graphic component on that object.
    EXPECT_EQ(Find<Button>("Canvas/Play").GetTargetGraphic(),
              Find<RectTransform>("Canvas/Play").GetGameObject().GetComponent<Graphic>());
}

class UITemplateTest : public testing::Test
{
protected:
    UITestScene scene;
    // The members build on each other in this order: the canvas needs the scene, and the list
    // needs the canvas.
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& list = scene.AddElement("List", canvas, {0, 0}, {600, 800});
    Templates& templates = scene.runner.GetRuntime().GetService<Templates>();
};

// A line of a pooled list: stretched across the top of its parent, slightly tilted.
TEST_F(UITemplateTest, LinesMadeFromATemplateTakeItsPlaceSizeAndRotationUnderTheirParent)
{
    // Anchors from 0 to 1 in x make the width relative to the parent: 600 - 20 = 580. Both y
    // anchors and the pivot's y are 1, so the line hangs by its top edge from the parent's top
    // edge, 10 units down.
    templates.Add("ScoreLine", Parse(R"({"name": "ScoreLine", "rotation": [0, 0, 5], "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -10], "sizeDelta": [-20, 40]},
        {"type": "UIImage"}]})"));

    std::vector<RectTransform*> lines;
    for (int index = 0; index < 3; ++index)
    {
        GameObject* line = Instantiate("ScoreLine", &list.GetTransform());
        // Stops the test on failure, because the next line uses the pointer.
        ASSERT_NE(line, nullptr);
        lines.push_back(line->GetComponent<RectTransform>());
    }
    // Only the third copy is moved, so the first two show the template's own values and prove that
    // a change to one copy leaves the others alone.
    lines[2]->SetAnchoredPosition({0, -110});

    for (RectTransform* line : {lines[0], lines[1]})
    {
        EXPECT_EQ(line->GetAnchoredPosition(), Vector2(0, -10));
        EXPECT_EQ(line->GetSize(), Vector2(580, 40));
        // The tilt turns the line about its pivot, so it does not change the height checked next.
        EXPECT_NEAR(line->GetRotation(), 5.0f, 1e-4f);
        // The list's top edge is 140 px below the screen's top; the line hangs 10 units under it.
        EXPECT_NEAR(line->GetScreenPosition().y, 1080 - 140 - 10, 1e-3f);
    }
    // The 140 is half of what a list 800 high leaves free on a screen 1080 high: (1080 - 800) / 2.
    EXPECT_NEAR(lines[2]->GetScreenPosition().y, 1080 - 140 - 110, 1e-3f) << "copies are placed apart";
}

TEST_F(UITemplateTest, CopyOfAnElementMovedThroughItsTransformStartsWhereTheOriginalIsNow)
{
    RectTransform& original = scene.AddImage("Row", list.GetGameObject(), {0, 0}, {200, 50});
    scene.runner.Step(); // laid out, as every element of a running game is before code moves it
    // Moves the element away from the anchored position of 0, 0 it was created with, so a copy
    // that used the old value would land in the wrong place.
    original.GetTransform().SetPosition({1000, 700, 0});

    GameObject& copy = Instantiate(original.GetGameObject(), &list.GetTransform());

    RectTransform& rect = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(rect.GetAnchoredPosition(), original.GetAnchoredPosition());
    EXPECT_EQ(rect.GetScreenPosition(), Vector2(1000, 700));
}
