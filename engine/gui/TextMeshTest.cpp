#include "engine/gui/TextMesh.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <string>

struct PlacementCase
{
    const char* name;
    Vector3 position;
    float characterSize;
    bool shown;
    float centreX, centreY, fontSize; // pixels from the top left of a 1000 x 500 screen
};

// The main camera at the origin looks along +Z with a 60 degree field of view: at 10 m the view is
// 11.55 m tall, so one metre is 43.3 pixels.
const PlacementCase PlacementCases[] = {
    {"Ahead", {0, 0, 10}, 1.0f, true, 500.0f, 250.0f, 43.30f},
    {"TwiceAsFar", {0, 0, 20}, 1.0f, true, 500.0f, 250.0f, 21.65f},
    {"RightAndAbove", {5, 2, 10}, 1.0f, true, 716.5f, 163.4f, 43.30f},
    {"Behind", {0, 0, -10}, 1.0f, false, 0, 0, 0},
    {"TooFarToRead", {0, 0, 2000}, 0.25f, false, 0, 0, 0},
};

class TextMeshPlacement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(TextMeshPlacement, StandsWhereTheCameraSeesItsObject)
{
    const PlacementCase& c = GetParam();
    HeadlessRunner runner;
    RenderSystem::Get().SetScreenSize(1000, 500);
    GuiSystem::Get();
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    eye.SetTag(Camera::MainCameraTag);
    eye.AddComponent<Camera>();
    GameObject& label = runner.GetScene().CreateGameObject("Label");
    label.GetTransform().SetPosition(c.position);
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("75/100");
    text.SetCharacterSize(c.characterSize);
    LogCapture log;

    runner.Step(); // the GUI pass draws it without complaint
    Rect rect;
    float fontSize = 0.0f;
    const bool shown = text.GetScreenRect(rect, fontSize);

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(shown, c.shown);
    if (!shown)
        return;
    EXPECT_NEAR(rect.x + rect.width * 0.5f, c.centreX, 0.2f);
    EXPECT_NEAR(rect.y + rect.height * 0.5f, c.centreY, 0.2f);
    EXPECT_NEAR(fontSize, c.fontSize, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Places, TextMeshPlacement, testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });
