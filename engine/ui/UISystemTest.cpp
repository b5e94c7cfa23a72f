#include "engine/ui/UISystem.h"

#include "engine/core/MovedTransformsTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

// A HUD of every kind of element the game shows: panels of a picture, a label, a button and a bar,
// a faded group, a rotated badge, and a shop list in a scroll view laid out by a grid.
class UISystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int index = 0; index < 4; ++index)
        {
            RectTransform& panel = scene.AddElement(
                "Panel", canvas, {-600.0f + 300.0f * static_cast<float>(index), 400}, {280, 120});
            scene.AddImage("Picture", panel.GetGameObject(), {-100, 0}, {60, 60});
            scene.AddElement("Label", panel.GetGameObject(), {30, 30}, {160, 30})
                .GetGameObject()
                .AddComponent<Text>()
                .SetText("生命 Health");
            scene.AddImage("Button", panel.GetGameObject(), {30, -10}, {160, 30})
                .GetGameObject()
                .AddComponent<Button>();
            scene.AddImage("Bar", panel.GetGameObject(), {30, -45}, {160, 12})
                .GetGameObject()
                .AddComponent<Slider>()
                .SetValue(0.25f * static_cast<float>(index));
            if (index == 1)
                panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        }
        scene.AddImage("Badge", canvas, {700, -400}, {80, 80}).SetRotation(30.0f);

        RectTransform& shop = scene.AddImage("Shop", canvas, {0, -100}, {600, 400});
        RectTransform& viewport = scene.AddElement("Viewport", shop.GetGameObject(), {0, 0}, {600, 400});
        RectTransform& content = scene.AddElement("Content", viewport.GetGameObject(), {0, 0}, {600, 400});
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        GridLayoutGroup& grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({180, 120});
        grid.SetFitContent(true);
        ScrollView& scroll = shop.GetGameObject().AddComponent<ScrollView>();
        scroll.SetViewport(&viewport);
        scroll.SetContent(&content);
        for (int card = 0; card < 9; ++card)
            scene.AddImage("Card", content.GetGameObject(), {0, 0}, {180, 120});
    }

    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
};

// A HUD on screen that nobody touches must move no transform, frame after frame: a mirror of poses
// watching it would otherwise look at it every frame.
TEST_F(UISystemTest, AHudAtRestMovesNoTransform)
{
    scene.runner.Step(2, 0.02f);
    TransformWatch watch;
    watch.WatchScene(scene.runner.GetScene());

    scene.runner.Step(5, 0.02f);

    EXPECT_TRUE(watch.list.IsEmpty());
}

TEST_F(UISystemTest, ATouchHeldOnTheHudMovesNoTransform)
{
    scene.script.Touch(0, 0, {360, 940});
    scene.runner.Step(2, 0.02f);
    TransformWatch watch;
    watch.WatchScene(scene.runner.GetScene());

    scene.runner.Step(5, 0.02f);

    EXPECT_TRUE(watch.list.IsEmpty());
}
