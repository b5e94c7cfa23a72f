/*
 * Runs cross-fades frame by frame in a small scene and checks the rendered alpha, the untouched
 * colour and the alpha that reaches the draw list. The parameterised cases vary the clock; the
 * last test chains fades on one image.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UISystem.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>

struct FadeCase
{
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float alphaAfterHalfASecond;
};

// A fade from 1 to 0 over one second, watched for half a second of frames.
const FadeCase FadeCases[] = {
    {"GameTime", false, 1.0f, 0.5f},
    {"GameTimeAtHalfSpeed", false, 0.5f, 0.75f},
    {"GameTimeStopsWhilePaused", false, 0.0f, 1.0f},
    {"UnscaledGoesOnWhilePaused", true, 0.0f, 0.5f},
};

class GraphicFade : public testing::TestWithParam<FadeCase>
{
protected:
    UITestScene scene;
    // Members are built in declaration order: the canvas needs the scene, and the image needs
    // both.
    GameObject& canvas = scene.AddCanvas("Canvas");
    UIImage& image =
        *scene.AddImage("Warning", canvas, {0, 0}, {100, 100}).GetGameObject().GetComponent<UIImage>();
};

TEST_P(GraphicFade, MovesTheRenderedAlphaAndLeavesTheColourAlone)
{
    image.SetColor({1.0f, 0.0f, 0.0f, 0.8f});
    scene.runner.SetTimeScale(GetParam().timeScale);
    image.CrossFadeAlpha(0.0f, 1.0f, GetParam().ignoreTimeScale);

    // 25 frames of 0.02 s are half a second; at a time scale of 0.5 the fade advances 0.25 s,
    // leaving an alpha of 0.75.
    scene.runner.Step(25, 0.02f);

    EXPECT_NEAR(image.GetRenderedAlpha(), GetParam().alphaAfterHalfASecond, 1e-4f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
    const UIDrawList& list = scene.runner.GetRuntime().GetService<UISystem>().GetDrawList();
    ASSERT_FALSE(list.GetVertices().empty());
    // The first vertex carries both alphas multiplied: 0.8 * 0.75 = 0.6 in the half-speed case.
    EXPECT_NEAR(list.GetVertices()[0].color.a, 0.8f * GetParam().alphaAfterHalfASecond, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GraphicFade, testing::ValuesIn(FadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicFade, ANewFadeStartsFromWhereTheLastOneGotAndAZeroDurationJumps)
{
    image.CrossFadeAlpha(0.0f, 1.0f);
    scene.runner.Step(25, 0.02f);

    image.CrossFadeAlpha(1.0f, 0.5f); // back up from 0.5: halfway there after a quarter second
    // 13 frames are 0.26 s of 0.5 s, a progress of 0.52: 0.5 + 0.5 * 0.52 = 0.76.
    scene.runner.Step(13, 0.02f);
    EXPECT_NEAR(image.GetRenderedAlpha(), 0.76f, 1e-4f);
    scene.runner.Step(12, 0.02f);
    EXPECT_NEAR(image.GetRenderedAlpha(), 1.0f, 1e-4f);
    scene.runner.Step(10, 0.02f);
    EXPECT_FLOAT_EQ(image.GetRenderedAlpha(), 1.0f); // a finished fade stays where it ended

    // No frame is stepped after this, as a zero duration sets the alpha within the call.
    image.CrossFadeAlpha(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(image.GetRenderedAlpha(), 0.25f);
}
