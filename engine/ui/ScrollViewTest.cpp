/*
 * Plays scripted touches frame by frame and checks where the content's top edge lands on screen.
 * The content can move 600 - 200 = 400 units, so that edge stays between y 640 and 1040. The other
 * tests cover a drag begun on a button and content that shrinks while scrolled.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Button.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

class ScrollViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The viewport is 200 x 200 at the screen's centre (its top at y 640); the content is 600
        // tall and hangs from the viewport's top.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        content.SetAnchoredPosition({0, 0});
        // Stretched anchors with a width of 0 beyond them make the content as wide as the
        // viewport, leaving no horizontal slack.
        content.SetSizeDelta({0, 600});
        scroll.SetViewport(&viewport);
        scroll.SetContent(&content);
    }

    float ContentTop() { return content.GetScreenRect().YMax(); }

    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& viewport = scene.AddImage("Viewport", canvas, {0, 0}, {200, 200});
    RectTransform& content = scene.AddElement("Content", viewport.GetGameObject(), {0, 0}, {0, 0});
    ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
};

TEST_F(ScrollViewTest, DragMovesTheContentAndStopsAtItsEnds)
{
    scene.script.Touch(0, 0, {960, 500});
    scene.script.MoveTouch(1, 0, {960, 600}); // 100 up: the list scrolls down by 100
    // Drags are measured from the press: 500 up is clamped to 400, and the overshoot is not
    // carried into the next move. Points outside the viewport still drag.
    scene.script.MoveTouch(2, 0, {960, 1000});
    scene.script.MoveTouch(3, 0, {960, 0});
    scene.script.EndTouch(4, 0);

    scene.runner.Step(2, 0.02f);
    EXPECT_NEAR(ContentTop(), 740.0f, 1e-3f);
    EXPECT_NEAR(scroll.GetNormalizedPosition().y, 0.75f, 1e-5f);
    scene.runner.Step();
    EXPECT_NEAR(ContentTop(), 1040.0f, 1e-3f); // the bottom of the list meets the viewport's bottom
    scene.runner.Step();
    EXPECT_NEAR(ContentTop(), 640.0f, 1e-3f); // and back to the top, no further
}

TEST_F(ScrollViewTest, DraggingFromAButtonInTheListScrollsInsteadOfClicking)
{
    int clicks = 0;
    RectTransform& item = scene.AddImage("Item", content.GetGameObject(), {0, -50}, {200, 100});
    item.SetAnchorMin({0.5f, 1});
    item.SetAnchorMax({0.5f, 1});
    Button& button = item.GetGameObject().AddComponent<Button>();
    button.Clicked.Add([&clicks] { ++clicks; });
    scene.script.Touch(0, 0, {960, 590});
    // The finger lifts at y 630, still over the item, so it is the drag that must cancel the
    // click.
    scene.script.MoveTouch(1, 0, {960, 630});
    scene.script.EndTouch(2, 0);

    scene.runner.Step(3, 0.02f);

    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(ContentTop(), 680.0f, 1e-3f);
    EXPECT_EQ(button.GetState(), SelectionState::Normal);
}

TEST_F(ScrollViewTest, NormalizedPositionPlacesTheContentAndShrinkingContentNeverLeavesAGap)
{
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ContentTop(), 1040.0f, 1e-3f);

    // With its pivot at the top, the content now spans 740 to 1040, wholly above the viewport. The
    // frame's ApplyLayout clamps the offset from 400 to the new slack of 100.
    content.SetSizeDelta({0, 300});
    scene.runner.Step();

    EXPECT_NEAR(ContentTop(), 740.0f, 1e-3f);
}
