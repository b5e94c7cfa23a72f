/*
 * Runs whole frames through a HeadlessRunner and checks what the render system asked its backend
 * to draw, which renderers count as seen and what a headless screenshot holds. RenderSystemTest
 * installs a null backend of its own and reads its views after each Step.
 * RenderSystemHeadlessFrame keeps the built-in one to check when a frame may be skipped. Scenes
 * are built in code, and no camera draws until Step.
 */
#include "engine/render/RenderSystem.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// A main camera at the origin looking along +Z and boxes placed in front of or behind it; the null
// backend shows what the GL one would have been asked to draw.
class RenderSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        eye.SetTag(Camera::MainCameraTag);
        camera.SetFarClipPlane(100);
        camera.SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
        camera.SetClearFlags(CameraClear::SolidColor);
        system.SetBackend(&backend);
    }

    MeshRenderer& Box(const char* name, const Vector3& position, int layer = 0)
    {
        GameObject& box = runner.GetScene().CreateGameObject(name);
        box.GetTransform().SetPosition(position);
        box.SetLayer(layer);
        box.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
        return box.AddComponent<MeshRenderer>();
    }

    // First among the members because those below are made from its scene and runtime, and members
    // are built in the order declared.
    HeadlessRunner runner;
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    RenderSystem& system = RenderSystem::Get();
    // The system's built-in null backend is made with false and asks for no frames. This one does
    // ask, so each Step gets past IsFrameWanted and leaves views to read.
    NullBackend backend;
};

// Only the box at z = 10 passes: one instance of 12 triangles. The others drop out by culling, a
// disabled component and an inactive object.
TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsInViewAreDrawnAndSeen)
{
    MeshRenderer& ahead = Box("Ahead", {0, 0, 10});
    MeshRenderer& behind = Box("Behind", {0, 0, -10});
    MeshRenderer& disabled = Box("Disabled", {0, 0, 12});
    MeshRenderer& hidden = Box("Hidden", {0, 0, 14});
    disabled.SetEnabled(false);
    hidden.GetGameObject().SetActive(false);

    runner.Step();

    ASSERT_EQ(backend.GetViews().size(), 1u);
    EXPECT_EQ(backend.GetViews()[0].instances, 1);
    EXPECT_EQ(backend.GetViews()[0].triangles, 12);
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(disabled.IsVisible());
    EXPECT_FALSE(hidden.IsVisible());

    ahead.GetGameObject().GetTransform().SetPosition({0, 0, -20});
    runner.Step();
    EXPECT_FALSE(ahead.IsVisible()) << "visibility is the last frame's, not a sticky flag";
}

// Each camera gets one of the two boxes: the map's mask holds bit 21 alone, the eye's every other
// bit. Depth -1 puts the map first although it was added after the eye.
TEST_F(RenderSystemTest, CamerasDrawByDepthEachWithItsOwnLayers)
{
    Box("City", {0, 0, 10});
    Box("MapMarker", {0, 0, 11}, 21);
    GameObject& mapObject = runner.GetScene().CreateGameObject("MapCamera");
    Camera& map = mapObject.AddComponent<Camera>();
    map.SetDepth(-1);
    map.SetCullingMask(1u << 21);
    camera.SetCullingMask(~(1u << 21));

    runner.Step();

    ASSERT_EQ(backend.GetViews().size(), 2u);
    EXPECT_EQ(backend.GetViews()[0].view.cullingMask, 1u << 21) << "the lower depth draws first";
    EXPECT_EQ(backend.GetViews()[0].instances, 1);
    EXPECT_EQ(backend.GetViews()[1].instances, 1);
    map.SetEnabled(false);
    runner.Step();
    // One and not three: the views are those of the last frame, and a disabled camera is no longer
    // drawn.
    EXPECT_EQ(backend.GetViews().size(), 1u);
}

TEST_F(RenderSystemTest, AMaterialInstanceChangesOneRendererAndSplitsItsBatch)
{
    Material shared("Diffuse");
    MeshRenderer& first = Box("First", {0, 0, 10});
    MeshRenderer& second = Box("Second", {1, 0, 10});
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);
    runner.Step();
    EXPECT_EQ(backend.GetViews()[0].opaqueBatches, 1);

    // GetMaterial gives this renderer its own copy of shared and keeps it. Batches go by material,
    // so the copy splits the pair into two draws although both use one mesh.
    first.GetMaterial()->SetColor(Color::Red);

    EXPECT_EQ(shared.GetColor(), Color::White);
    EXPECT_EQ(second.GetDrawnMaterial().GetColor(), Color::White);
    EXPECT_EQ(first.GetMaterial(), first.GetMaterial()) << "made once";
    runner.Step();
    EXPECT_EQ(backend.GetViews()[0].opaqueBatches, 2);
}

TEST_F(RenderSystemTest, HeadlessScreenshotIsTheMainCamerasBackgroundAtTheScreenSize)
{
    system.SetScreenSize(64, 32);
    const std::string path = testing::TempDir() + std::to_string(getpid()) + "-headless_shot.png";
    // A file left by an earlier run could pass for the result. The process id in the name keeps
    // test processes running at the same time apart.
    std::remove(path.c_str());

    system.RequestScreenshot(path, 2);
    runner.Step();

    const Image shot = Image::ReadPng(path);
    ASSERT_EQ(shot.GetWidth(), 128);
    ASSERT_EQ(shot.GetHeight(), 64);
    // The background's 0.2, 0.4, 0.6 and alpha 1 times 255 are 51, 102, 153 and 255, or 33 66 99
    // ff in hex. Reading the far corner too checks that the enlarged picture is filled to its end.
    EXPECT_EQ(shot.GetPixel(0, 0), 0x336699ffu);
    EXPECT_EQ(shot.GetPixel(127, 63), 0x336699ffu);
    std::remove(path.c_str());
}

TEST_F(RenderSystemTest, ABadSuperSizeFallsBackToOneWithAnError)
{
    system.SetScreenSize(8, 8);
    LogCapture log;
    // 0 is below 1 and 9 is above the limit of 4: each call logs one error and returns the 8-pixel
    // screen unenlarged.
    EXPECT_EQ(system.CaptureScreen(0).GetWidth(), 8);
    EXPECT_EQ(system.CaptureScreen(9).GetWidth(), 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RenderSystemTest, DocumentMaterialsOfOneColourAreShared)
{
    // Plays the part of a document being loaded: Reflect passes each field with its name, and the
    // overload for the field's type can write to it in place.
    struct ShaderAndColour : FieldVisitor
    {
        // Writes the two fields a document would set; the rest keep their values.
        void Field(const char* name, std::string& value) override
        {
            if (std::string(name) == "shader")
                value = "Diffuse";
        }
        void Field(const char* name, Color& value) override
        {
            if (std::string(name) == "color")
                value = Color::Green;
        }
        void Field(const char*, bool&) override {}
        void Field(const char*, int&) override {}
        void Field(const char*, float&) override {}
        void Field(const char*, double&) override {}
        void Field(const char*, Vector2&) override {}
        void Field(const char*, Vector3&) override {}
        void Field(const char*, Vector4&) override {}
        void Field(const char*, Quaternion&) override {}
        void Field(const char*, RefField&) override {}
        void List(const char*, ListField&) override {}
        void Record(const char*, RecordField&) override {}
    } document;
    MeshRenderer& first = Box("First", {0, 0, 10});
    MeshRenderer& second = Box("Second", {1, 0, 10});
    for (MeshRenderer* renderer : {&first, &second})
    {
        renderer->SetEnabled(false);
        renderer->Reflect(document);
        renderer->SetEnabled(true);
    }

    ASSERT_NE(first.GetSharedMaterial(), nullptr);
    // Compares addresses, not colours: with one shared material both boxes can go into one batch.
    EXPECT_EQ(first.GetSharedMaterial(), second.GetSharedMaterial());
    EXPECT_EQ(first.GetSharedMaterial()->GetColor(), Color::Green);
}

struct HeadlessFrameCase
{
    const char* name;
    bool screenshot;    // one is due at the end of the frame
    bool targetTexture; // a second camera, looking the same way, draws into a texture
    int drawn;          // the box, counted once per camera that drew it
};

// Through the run's own headless backend, which nobody reads: the frame gathers nothing unless
// something will look at it.
const HeadlessFrameCase HeadlessFrameCases[] = {
    {"NothingAsks", false, false, 0},
    {"AScreenshotIsDue", true, false, 1},
    {"ACameraDrawsIntoATexture", false, true, 2},
};

// Sets no backend, since one that asks for frames would make every case draw and hide the
// difference between them.
class RenderSystemHeadlessFrame : public testing::TestWithParam<HeadlessFrameCase>
{
protected:
    HeadlessRunner runner;
    RenderSystem& system = RenderSystem::Get();
};

TEST_P(RenderSystemHeadlessFrame, GathersOnlyWhenAskedFor)
{
    runner.SetScreenSize(64, 64); // a small picture to write
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    eye.SetTag(Camera::MainCameraTag);
    eye.AddComponent<Camera>();
    GameObject& box = runner.GetScene().CreateGameObject("Box");
    box.GetTransform().SetPosition({0, 0, 10});
    box.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    RenderTexture picture(64, 64, 1, "MapPicture");
    if (GetParam().targetTexture)
        runner.GetScene().CreateGameObject("MapEye").AddComponent<Camera>().SetTargetTexture(&picture);
    const std::string shot = testing::TempDir() + std::to_string(getpid()) + "-headless_frame.png";
    // Still pending when the Cameras slot asks IsFrameWanted, and written later in the same Step.
    if (GetParam().screenshot)
        system.RequestScreenshot(shot);

    runner.Step();

    EXPECT_EQ(renderer.IsVisible(), GetParam().drawn > 0);
    // The texture camera's case counts two because a wanted frame draws all enabled cameras,
    // including the one that looks into the window.
    EXPECT_EQ(system.GetStats().visible, GetParam().drawn);
    // Only the screenshot case writes the file; removing one that does not exist is no error.
    std::filesystem::remove(shot);
}

// Each case is named by its name field, which GoogleTest needs to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Asks, RenderSystemHeadlessFrame, testing::ValuesIn(HeadlessFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });
