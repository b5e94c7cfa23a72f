/*
 * Checks the layout arithmetic against pixel values worked out by hand on a 1920 x 1080 screen,
 * where one canvas unit is one pixel. The tests share a canvas with a centred panel, set layout
 * values and compare screen rectangles, pivots and hit areas. Many read with no frame stepped in
 * between, so the read itself has to place the stale elements.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectVector(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
} // namespace

// Members are built in declaration order: canvas and panel refer to what scene creates, so scene
// has to stay first.
class RectTransformTest : public testing::Test
{
protected:
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    // 400 x 200 at the screen's centre: its rectangle is (760, 440) to (1160, 640).
    RectTransform& panel = scene.AddElement("Panel", canvas, {0.0f, 0.0f}, {400.0f, 200.0f});
};

struct LayoutCase
{
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // Lower left corner, then width and height, in screen pixels.
    Rect screen;
};

// TopBar: both y anchors and the pivot's y are 1, so the bar's top is 640 - 5 = 635 and its bottom
// 605. StretchedInset: 380 x 180 around (960, 540) starts at (770, 450). In the last row the pivot
// (1, 0) sits on the panel's centre, so the rectangle reaches left and up from it.
const LayoutCase LayoutCases[] = {
    {"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
    {"CornerAnchorAndPivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {770, 460, 100, 50}},
    {"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {770, 450, 380, 180}},
    {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {760, 605, 400, 30}},
    {"OffCentrePivotMovesTheRect",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 0},
     {0, 0},
     {100, 50},
     {860, 540, 100, 50}},
};

class RectTransformLayout : public RectTransformTest, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(RectTransformLayout, PlacesTheRectangleInItsParent)
{
    const LayoutCase& layout = GetParam();
    RectTransform& child = scene.AddElement("Child", panel.GetGameObject(), {0, 0}, {0, 0});
    child.SetAnchorMin(layout.anchorMin);
    child.SetAnchorMax(layout.anchorMax);
    child.SetPivot(layout.pivot);
    child.SetAnchoredPosition(layout.anchoredPosition);
    child.SetSizeDelta(layout.sizeDelta);
    scene.runner.Step();

    ExpectRect(child.GetScreenRect(), layout.screen);
}

// GoogleTest builds test names from the rows' names, so these must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, RectTransformLayout, testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, OffsetsMoveTheCornersOfAStretchedElement)
{
    RectTransform& child = scene.AddElement("Child", panel.GetGameObject(), {0, 0}, {0, 0});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    // Offsets count from the anchors, so the anchors are set first. The corners land on (770, 460)
    // and (1130, 600); sizeDelta is offsetMax - offsetMin = (-40, -60).
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});

    ExpectRect(child.GetScreenRect(), {770, 460, 360, 140});
    ExpectVector(child.GetSizeDelta(), {-40, -60});
    ExpectVector(child.GetOffsetMin(), {10, 20});
    ExpectVector(child.GetOffsetMax(), {-30, -40});
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsNewSize)
{
    RectTransform& child = scene.AddElement("Child", panel.GetGameObject(), {0, 0}, {-20, -20});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});

    // The panel now spans (660, 390) to (1260, 690), and the child stays 10 inside it on every
    // side.
    panel.SetSizeDelta({600, 300});

    ExpectRect(child.GetScreenRect(), {670, 400, 580, 280});
}

TEST_F(RectTransformTest, RotationTurnsItsCornersAndItsHitArea)
{
    RectTransform& bar = scene.AddImage("Bar", canvas, {0, 0}, {200, 100});
    ASSERT_TRUE(bar.ContainsScreenPoint({1050, 540}));
    ASSERT_FALSE(bar.ContainsScreenPoint({960, 620}));

    // Unturned, the bar covers x 860 to 1060 and y 490 to 590; turned, x 910 to 1010 and y 440 to
    // 640, so the two probe points swap results.
    bar.SetRotation(90.0f); // counter-clockwise: the long side now stands up

    ExpectRect(bar.GetScreenRect(), {910, 440, 100, 200});
    EXPECT_TRUE(bar.ContainsScreenPoint({960, 620}));
    EXPECT_FALSE(bar.ContainsScreenPoint({1050, 540}));
    Vector3 corners[4];
    bar.GetWorldCorners(corners);
    // Corners keep their index when turned: (-100, -50) from the pivot becomes (50, -100).
    ExpectVector({corners[0].x, corners[0].y},
                 {1010, 440}); // the bottom-left corner went to the bottom right
}

struct ReparentCase
{
    const char* name;
    bool keepPlacement;
    Vector2 anchoredPosition;
    Vector2 screenPosition;
};

// The child sits 50, 50 from the centre of panel A (at 660, 540); panel B's centre is at 1260, 640
// and it is drawn at half scale, so its units are two screen pixels.
const ReparentCase ReparentCases[] = {
    {"KeepPlacement", true, {-1100, -100}, {710, 590}},
    {"KeepLayoutValues", false, {50, 50}, {1285, 665}},
};

class RectTransformReparent : public RectTransformTest, public testing::WithParamInterface<ReparentCase>
{
};

TEST_P(RectTransformReparent, EitherStaysOnScreenOrKeepsItsValues)
{
    RectTransform& a = scene.AddElement("A", canvas, {-300, 0}, {400, 400});
    RectTransform& b = scene.AddElement("B", canvas, {300, 100}, {200, 200});
    b.SetScale({0.5f, 0.5f});
    RectTransform& child = scene.AddElement("Child", a.GetGameObject(), {50, 50}, {20, 20});
    ExpectVector(child.GetScreenPosition(), {710, 590});

    // Keeping the place: (710 - 1260, 590 - 640) is (-550, -50) pixels, or (-1100, -100) units at
    // B's scale of 0.5. Keeping the values: 50 units are 25 pixels from B's centre.
    child.SetParent(&b, GetParam().keepPlacement);

    ExpectVector(child.GetAnchoredPosition(), GetParam().anchoredPosition);
    ExpectVector(child.GetScreenPosition(), GetParam().screenPosition);
    scene.runner.Step(); // and a full layout agrees
    ExpectVector(child.GetAnchoredPosition(), GetParam().anchoredPosition);
    ExpectVector(child.GetScreenPosition(), GetParam().screenPosition);
}

INSTANTIATE_TEST_SUITE_P(Ways, RectTransformReparent, testing::ValuesIn(ReparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, PlacingAtAScreenPointOrMovingTheTransformUpdatesTheLayoutValues)
{
    RectTransform& child = scene.AddElement("Child", panel.GetGameObject(), {0, 0}, {20, 20});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});

    // The anchor point is the panel's corner (760, 440), hence (40, 60).
    child.SetScreenPosition({800, 500});
    ExpectVector(child.GetAnchoredPosition(), {40, 60});

    // Bypasses the layout setters; the next read turns the new place into an anchoredPosition, and
    // the layout pass after it must not put the old one back.
    child.GetTransform().SetPosition({900, 450, 0});
    ExpectVector(child.GetAnchoredPosition(), {140, 10});
    scene.runner.Step();
    ExpectVector(child.GetScreenPosition(), {900, 450});
}

TEST_F(RectTransformTest, ZeroScaleOrSizeShrinksToNothing)
{
    RectTransform& dot = scene.AddImage("Dot", canvas, {0, 0}, {50, 50});
    ASSERT_FALSE(dot.IsCollapsed());

    // One axis at 0 is enough. The probe point is the element's centre, so only the collapse can
    // make it miss.
    dot.SetScale({0, 1});
    EXPECT_TRUE(dot.IsCollapsed());
    EXPECT_FALSE(dot.ContainsScreenPoint({960, 540}));

    // Scale returns to 1 so that the size alone collapses it.
    dot.SetScale({1, 1});
    dot.SetSizeDelta({0, 50});
    EXPECT_TRUE(dot.IsCollapsed());
    EXPECT_FALSE(dot.ContainsScreenPoint({960, 540}));
}

// Before any layout pass: the panel grows, one child is read (placing the panel's subtree), then
// its sibling. A placement that left the sibling's stale place behind, or that only placed the
// chain above the first reader, shows here.
TEST_F(RectTransformTest, ReadsBeforeTheLayoutPassSeeNewValuesOnEverySibling)
{
    RectTransform& left = scene.AddElement("Left", panel.GetGameObject(), {0, 0}, {20, 20});
    left.SetAnchorMin({0, 0.5f});
    left.SetAnchorMax({0, 0.5f});
    RectTransform& right = scene.AddElement("Right", panel.GetGameObject(), {0, 0}, {20, 20});
    right.SetAnchorMin({1, 0.5f});
    right.SetAnchorMax({1, 0.5f});
    // New elements start out stale; placing them first leaves the panel's change as the only
    // reason to move them.
    scene.runner.Step();

    panel.SetSizeDelta({600, 200});

    ExpectVector(left.GetScreenPosition(), {660, 540});
    ExpectVector(right.GetScreenPosition(), {1260, 540});
    ExpectRect(panel.GetScreenRect(), {660, 440, 600, 200});
}
