/*
 * Checks what an image and a text put into the UI draw list: quads, texture coordinates, fill
 * shapes, colours and the text box. Each test sets its element up first, then calls Drawn, which
 * runs one headless frame, and reads vertices or commands from the list. Expected positions are in
 * draw-list pixels, whose y grows downwards from the top of the screen.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

class UIImageTest : public testing::Test
{
protected:
    // The list is rebuilt in a frame's layout phase, so a setter shows here only after a step. The
    // reference is to the system's one list, which the next step refills.
    const UIDrawList& Drawn()
    {
        scene.runner.Step();
        return scene.runner.GetRuntime().GetService<UISystem>().GetDrawList();
    }

    // Must stay first: canvas, rect and image are initialised from it, in the order they are
    // declared.
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    // 200 x 100 at the centre: from the top left of the screen, x 860..1060 and y 490..590.
    RectTransform& rect = scene.AddImage("Bar", canvas, {0, 0}, {200, 100});
    UIImage& image = *rect.GetGameObject().GetComponent<UIImage>();
};

TEST_F(UIImageTest, SimpleImageIsOneQuadFromTheTopLeft)
{
    const UIDrawList& list = Drawn();

    ASSERT_EQ(list.GetVertices().size(), 4u);
    EXPECT_EQ(list.GetVertices()[0].position, Vector2(860, 490)); // top left, v at the texture's top
    EXPECT_EQ(list.GetVertices()[0].uv, Vector2(0, 1));
    EXPECT_EQ(list.GetVertices()[2].position, Vector2(1060, 590));
    EXPECT_EQ(list.GetVertices()[2].uv, Vector2(1, 0));
}

struct FillCase
{
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Vector2 topLeft; // of the drawn quad, draw-list pixels
    Vector2 bottomRight;
    // v is 1 at the texture's top, so a half fill from the bottom begins at v 0.5.
    Vector2 topLeftUv;
};

// In the second case a quarter of 200 pixels is 50, so x runs from 1060 - 50 = 1010 to 1060 and u
// starts at 1 - 0.25 = 0.75.
const FillCase FillCases[] = {
    {"HorizontalFromTheLeft", FillMethod::Horizontal, 0, 0.25f, {860, 490}, {910, 590}, {0, 1}},
    {"HorizontalFromTheRight", FillMethod::Horizontal, 1, 0.25f, {1010, 490}, {1060, 590}, {0.75f, 1}},
    {"VerticalFromTheBottom", FillMethod::Vertical, 0, 0.5f, {860, 540}, {1060, 590}, {0, 0.5f}},
};

class UIImageFill : public UIImageTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(UIImageFill, DrawsTheFilledPartWithItsPartOfTheTexture)
{
    image.SetType(ImageType::Filled);
    image.SetFillMethod(GetParam().method);
    image.SetFillOrigin(GetParam().origin);
    image.SetFillAmount(GetParam().amount);

    const UIDrawList& list = Drawn();

    ASSERT_EQ(list.GetVertices().size(), 4u);
    EXPECT_EQ(list.GetVertices()[0].position, GetParam().topLeft);
    EXPECT_EQ(list.GetVertices()[2].position, GetParam().bottomRight);
    EXPECT_EQ(list.GetVertices()[0].uv, GetParam().topLeftUv);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fills, UIImageFill, testing::ValuesIn(FillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIImageTest, RadialHalfCoversTheRightHalfOnly)
{
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.5f);

    const UIDrawList& list = Drawn();

    // The centre, the top's midpoint, the two right corners and the bottom's midpoint.
    ASSERT_EQ(list.GetVertices().size(), 5u);
    // Nine indices are three triangles over the five points.
    EXPECT_EQ(list.GetCommands()[0].indexCount, 9);
    for (const UIVertex& vertex : list.GetVertices())
        EXPECT_GE(vertex.position.x, 960.0f - 1e-3f);
    EXPECT_NEAR(list.GetVertices()[4].position.x, 960.0f, 1e-3f);
    EXPECT_NEAR(list.GetVertices()[4].position.y, 590.0f, 1e-3f);
}

TEST_F(UIImageTest, FillAmountIsClampedAndEmptyDrawsNothing)
{
    image.SetType(ImageType::Filled);
    // An amount of zero must leave no vertices at all, not a quad without width.
    image.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.0f);
    EXPECT_TRUE(Drawn().GetVertices().empty());

    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
}

TEST_F(UIImageTest, GroupAlphaAndHiddenObjectsShapeWhatIsDrawn)
{
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Shown, this image would add four vertices of its own, so the count below proves that it was
    // skipped.
    scene.AddImage("Hidden", canvas, {0, 0}, {10, 10}).GetGameObject().SetActive(false);

    const UIDrawList& list = Drawn();

    ASSERT_EQ(list.GetVertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.GetVertices()[0].color.a, 0.5f);
}

TEST_F(UIImageTest, TextScalesItsFontWithTheCanvasAndKeepsItsBox)
{
    // The screen is two thirds of 1920 x 1080, so the font goes from 30 to 20 and the 200 wide box
    // to 133.33. The box's left edge is 640 - 66.67 = 573.33 and its top 360 - 33.33 = 326.67.
    scene.runner.SetScreenSize(1280, 720);
    // With the image off, the text is the only command in the list.
    image.SetEnabled(false);
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText("生命 Health");
    label.SetFontSize(30);
    label.SetAlignment(TextAnchor::MiddleRight);

    const UIDrawList& list = Drawn();

    ASSERT_EQ(list.GetCommands().size(), 1u);
    const UIDrawCommand& text = list.GetCommands()[0];
    EXPECT_EQ(text.kind, UIDrawKind::Text);
    EXPECT_EQ(text.text, "生命 Health");
    EXPECT_NEAR(text.fontSize, 20.0f, 1e-4f);
    EXPECT_NEAR(text.box.x, 573.3333f, 1e-3f);
    EXPECT_NEAR(text.box.y, 326.6667f, 1e-3f);
    EXPECT_NEAR(text.box.width, 133.3333f, 1e-3f);
    EXPECT_FLOAT_EQ(text.alignX, 1.0f);
    EXPECT_FLOAT_EQ(text.alignY, 0.5f);
}
