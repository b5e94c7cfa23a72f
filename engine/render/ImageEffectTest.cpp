/*
 * Checks how a camera's picture travels through image effects, using a null backend that records
 * views and blits. A recording effect notes the source and destination of each call and passes the
 * picture on. Each test adds its effects to the camera's object, steps one frame and compares the
 * recorded textures with the view's target.
 */
#include "engine/render/ImageEffect.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Compares by address: the tests care which texture was handed over, not what it shows.
class RecordingEffect : public Component, public ImageEffect
{
public:
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls; // source, destination

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override
    {
        calls.push_back({&source, destination});
        // Passing the picture on is what makes the backend's blit count go up.
        Graphics::Blit(source, destination);
    }
};
} // namespace

class ImageEffectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        RenderSystem::Get().SetScreenSize(64, 32);
    }

    // Order matters here: eye is made in runner's scene and camera on eye, so runner has to be
    // constructed before them.
    HeadlessRunner runner;
    NullBackend backend;
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
};

TEST_F(ImageEffectTest, TheCameraDrawsIntoTheEffectWhichWritesTheScreen)
{
    RecordingEffect& effect = eye.AddComponent<RecordingEffect>();

    runner.Step();

    ASSERT_EQ(effect.calls.size(), 1u);
    RenderTexture* source = effect.calls[0].first;
    EXPECT_EQ(backend.GetViews().at(0).view.target, source) << "the camera drew into the effect's source";
    EXPECT_EQ(source->GetWidth(), 64);
    EXPECT_EQ(source->GetHeight(), 32);
    EXPECT_EQ(effect.calls[0].second, nullptr) << "the last effect writes the screen";
    EXPECT_EQ(backend.GetBlits(), 1);
}

TEST_F(ImageEffectTest, EffectsChainInAttachOrderIntoTheCamerasTarget)
{
    // A size unlike the 64 x 32 screen, so the width check below shows that the in-between texture
    // follows the camera's target.
    RenderTexture target(40, 20);
    camera.SetTargetTexture(&target);
    RecordingEffect& first = eye.AddComponent<RecordingEffect>();
    RecordingEffect& second = eye.AddComponent<RecordingEffect>();

    runner.Step();

    ASSERT_EQ(first.calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(first.calls[0].first->GetWidth(), 40);
    ASSERT_NE(first.calls[0].second, nullptr);
    EXPECT_NE(first.calls[0].second, first.calls[0].first) << "never read and write one texture";
    // The link in the chain: what the first effect wrote is what the second reads.
    EXPECT_EQ(second.calls[0].first, first.calls[0].second);
    EXPECT_EQ(second.calls[0].second, &target);
}

TEST_F(ImageEffectTest, ADisabledEffectLeavesTheCameraDrawingStraightThrough)
{
    RecordingEffect& effect = eye.AddComponent<RecordingEffect>();
    effect.SetEnabled(false);

    runner.Step();

    EXPECT_TRUE(effect.calls.empty());
    // With no enabled effect the camera targets the screen itself, and no blit is spent on a copy.
    EXPECT_EQ(backend.GetViews().at(0).view.target, nullptr);
    EXPECT_EQ(backend.GetBlits(), 0);
}
