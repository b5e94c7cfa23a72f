#include "engine/ui/Canvas.h"

#include "engine/core/Ref.h"
#include "engine/ui/ScreenSizeHandler.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

struct CanvasScaleCase
{
    const char* name;
    int width;
    int height;
    float scaleFactor;
    Rect topRightBadge; // screen pixels of a 200 x 100 badge held 20 and 10 units off the top-right corner
};

// Matched on height: the height always spans 1080 units and the width takes what the screen's shape
// gives, so a badge anchored to a corner stays in that corner.
const CanvasScaleCase CanvasScaleCases[] = {
    {"Reference", 1920, 1080, 1.0f, {1700.0f, 970.0f, 200.0f, 100.0f}},
    {"SmallerSameShape", 1280, 720, 2.0f / 3.0f, {1133.3334f, 646.6667f, 133.3333f, 66.6667f}},
    {"UltraWide", 2560, 1080, 1.0f, {2340.0f, 970.0f, 200.0f, 100.0f}},
    {"Portrait", 1080, 1920, 1920.0f / 1080.0f, {688.8889f, 1724.4445f, 355.5556f, 177.7778f}},
};

class CanvasScale : public testing::TestWithParam<CanvasScaleCase>
{
protected:
    UITestScene scene;
};

TEST_P(CanvasScale, MatchesTheReferenceHeightAndKeepsCornerAnchors)
{
    scene.runner.SetScreenSize(GetParam().width, GetParam().height);
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& badge = scene.AddElement("Badge", canvas, {-20.0f, -10.0f}, {200.0f, 100.0f});
    badge.SetAnchorMin({1.0f, 1.0f});
    badge.SetAnchorMax({1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});

    scene.runner.Step();

    EXPECT_NEAR(canvas.GetComponent<Canvas>()->GetScaleFactor(), GetParam().scaleFactor, 1e-6f);
    Rect rect = badge.GetScreenRect();
    const Rect& expected = GetParam().topRightBadge;
    EXPECT_NEAR(rect.x, expected.x, 1e-3f);
    EXPECT_NEAR(rect.y, expected.y, 1e-3f);
    EXPECT_NEAR(rect.width, expected.width, 1e-3f);
    EXPECT_NEAR(rect.height, expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale, testing::ValuesIn(CanvasScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the screen rectangle of a corner badge in pixels, as a widget gliding or returning to a
// screen point does, and takes it again on each new screen size it is told of.
class CornerKeeper : public Component, public ScreenSizeHandler
{
public:
    Ref<RectTransform> badge;
    std::vector<Rect> taken;

    void OnScreenSizeChanged() override { taken.push_back(badge->GetScreenRect()); }
};

// Told once per new size, after the canvases are laid out on it: what it reads is the new screen's
// corner. The first fit, an unchanged size and a disabled keeper hear nothing.
TEST(CanvasResize, ScreenSizeHandlersHearEachNewSizeOnceWithTheLayoutPlacedOnIt)
{
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& badge = scene.AddElement("Badge", canvas, {-20.0f, -10.0f}, {200.0f, 100.0f});
    badge.SetAnchorMin({1.0f, 1.0f});
    badge.SetAnchorMax({1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});
    CornerKeeper& keeper = scene.runner.GetScene().CreateGameObject("Keeper").AddComponent<CornerKeeper>();
    keeper.badge = &badge;
    CornerKeeper& idle = scene.runner.GetScene().CreateGameObject("Idle").AddComponent<CornerKeeper>();
    idle.badge = &badge;
    idle.SetEnabled(false);
    scene.runner.Step(2, 0.02f);
    EXPECT_TRUE(keeper.taken.empty()) << "the first fit is no change";

    // The run starts on the first shape, the reference; each one after it is a new size, set twice.
    const std::span<const CanvasScaleCase> shapes = std::span(CanvasScaleCases).subspan(1);
    for (const CanvasScaleCase& shape : shapes)
    {
        scene.runner.SetScreenSize(shape.width, shape.height);
        scene.runner.Step(2, 0.02f);
        scene.runner.SetScreenSize(shape.width, shape.height);
        scene.runner.Step();
    }

    ASSERT_EQ(keeper.taken.size(), shapes.size());
    for (std::size_t index = 0; index < shapes.size(); ++index)
    {
        const Rect& expected = shapes[index].topRightBadge;
        EXPECT_NEAR(keeper.taken[index].x, expected.x, 1e-3f) << shapes[index].name;
        EXPECT_NEAR(keeper.taken[index].y, expected.y, 1e-3f) << shapes[index].name;
        EXPECT_NEAR(keeper.taken[index].width, expected.width, 1e-3f) << shapes[index].name;
    }
    EXPECT_TRUE(idle.taken.empty());
}
