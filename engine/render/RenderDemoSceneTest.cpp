#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

// The demo scene names cameras, lights, meshes and the scene's look by their document names; a class
// that stops registering, or a field that stops reading, shows here as a log line or a missing part.
TEST(RenderDemoScene, LoadsEveryPartWithoutComplaint)
{
    NullBackend backend; // records what the GL backend would be asked to draw
    HeadlessRunner runner;
    RenderSystem::Get().SetBackend(&backend);
    LogCapture log;

    runner.GetRuntime().GetService<SceneManager>().LoadScene("RenderDemo");
    runner.Step();

    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    const Camera* main = Camera::GetMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetClearFlags(), CameraClear::Skybox);
    EXPECT_TRUE(RenderSettings::GetFog());
    EXPECT_FLOAT_EQ(RenderSettings::GetFogEndDistance(), 160.0f);
    const RenderSystem::FrameStats& stats = RenderSystem::Get().GetStats();
    EXPECT_GT(stats.visible, 200) << "boxes, spheres and capsules in view";
    EXPECT_GT(stats.shadowCasters, 0) << "the sun casts";
}
