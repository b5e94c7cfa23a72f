#include "engine/app/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/core/AsyncSceneLoader.h"
#include "game/core/MApplication.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/QualityManager.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/Constant.h"
#include "game/ui/MenuPanelManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

// The game's own scenes from the start: the device test, the menu and the city, played headless
// with scripted taps on their buttons.
class StartFlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The city writes its map picture into the data folder: one of this test's own.
        Application::SetPersistentDataPath(folder.string());
        runner.SetScreenSize(1920, 1080);
    }
    void TearDown() override
    {
        Application::SetSystemMemorySize(0);
        std::filesystem::remove_all(folder);
    }

    const std::string& Active() { return SceneManager::Get().GetActiveSceneName(); }

    // Steps until the named scene is the active one, at most `frames` frames; false if it never was.
    bool StepUntil(const std::string& scene, int frames)
    {
        for (int frame = 0; frame < frames && Active() != scene; ++frame)
            runner.Step();
        return Active() == scene;
    }

    // A tap on the middle of a button, given by its object's path, in the next frame.
    void Tap(const char* path)
    {
        GameObject* button = runner.GetRuntime().Find(path);
        ASSERT_NE(button, nullptr) << path;
        Rect box = button->GetComponent<RectTransform>()->GetScreenRect();
        script.Touch(Time::FrameCount(), 0, {box.x + box.width / 2.0f, box.y + box.height / 2.0f});
        script.EndTouch(Time::FrameCount() + 1, 0);
        runner.Step(2, 0.02f);
    }

    MenuPanelManager& Menu()
    {
        GameObject* menu = runner.GetRuntime().Find("Menu");
        if (!menu)
            throw std::runtime_error("no menu in scene " + Active());
        return *menu->GetComponent<MenuPanelManager>();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("start-flow-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    TestProfileStore profile{"start-flow"};
    ScriptedInput script{runner.GetRuntime()};
};

TEST_F(StartFlowTest, TheHealthSplashShowsItsAdviceForThreeSecondsThenTheDeviceTest)
{
    SceneManager::Get().LoadScene("health");
    Constant::instance().sChannel = "vivo"; // a channel with a notice; the desktop's own goes on at once
    runner.Step(149, 0.02f);
    EXPECT_EQ(Active(), "health");
    EXPECT_NE(runner.GetRuntime().Find("Canvas/Advice"), nullptr) << "the advice is shown";
    EXPECT_TRUE(StepUntil("PerformanceDetecting", 3));
}

// Headless the clock stands still within a physics step (processor 100), frames last 20 ms (frame
// rate about 86) and every cube is made (100): a mean just above 95.
TEST_F(StartFlowTest, TheDeviceTestChoosesTheTopLevelAndOpensTheMenu)
{
    SceneManager::Get().LoadScene("PerformanceDetecting");
    ASSERT_TRUE(StepUntil("Menu", 400));

    EXPECT_EQ(QualityManager::QualityLevel(), 9);
    EXPECT_EQ(QualityManager::FarClipPlane(), 650);
    EXPECT_TRUE(PerformanceDetecting::IsPerformanceDetected());
    runner.Step();
    ASSERT_NE(Menu().GetCurrentPanel(), nullptr);
    EXPECT_EQ(Menu().GetCurrentPanel()->GetName(), "MainPanel");
}

TEST_F(StartFlowTest, TooLittleMemoryStopsOnThePanelAndPlayAnywayGoesToTheMenu)
{
    Application::SetSystemMemorySize(599);
    SceneManager::Get().LoadScene("PerformanceDetecting");
    runner.Step(200, 0.02f);
    ASSERT_EQ(Active(), "PerformanceDetecting") << "a poor result loads nothing by itself";
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(PerformanceDetecting::IsPerformanceDetected());

    Tap("Canvas/ResultPanel/PlayAnyway");
    EXPECT_TRUE(StepUntil("Menu", 10));
    EXPECT_TRUE(PerformanceDetecting::IsPerformanceDetected());
}

TEST_F(StartFlowTest, TheBonusGameLeadsBackToTheDeviceTestThroughTheMenu)
{
    Application::SetSystemMemorySize(599);
    SceneManager::Get().LoadScene("PerformanceDetecting");
    runner.Step(10, 0.02f);
    Tap("Canvas/ResultPanel/PlayBonusGame");
    ASSERT_TRUE(StepUntil("BonusGame", 10));

    Tap("Canvas/Back");
    ASSERT_TRUE(StepUntil("Menu", 10));
    runner.Step(); // the menu's first frame sends the player straight back
    EXPECT_EQ(Active(), "PerformanceDetecting");
}

TEST_F(StartFlowTest, ALevelsPageAskedForOpensOnceInTheMenu)
{
    PerformanceDetecting::SetPerformanceDetected(true);
    MApplication::SetMenuState(Constants::MenuState::Levels);
    SceneManager::Get().LoadScene("Menu");
    runner.Step(2, 0.02f);
    ASSERT_NE(Menu().GetCurrentPanel(), nullptr);
    EXPECT_EQ(Menu().GetCurrentPanel()->GetName(), "LevelsPanel");
    EXPECT_EQ(MApplication::GetMenuState(), Constants::MenuState::None);

    SceneManager::Get().LoadScene("Menu");
    runner.Step(2, 0.02f);
    ASSERT_NE(Menu().GetCurrentPanel(), nullptr);
    EXPECT_EQ(Menu().GetCurrentPanel()->GetName(), "MainPanel");
}

struct CityQualityCase
{
    const char* name;
    const char* button; // the menu's quality button pressed before Play
    float farClip;
    bool fog;
    float fogStart;
    int shaderLod;
    bool cameraOptimized;
};

const CityQualityCase CityQualityCases[] = {
    {"Low", "Canvas/MainPanel/Quality/Low", 180.0f, false, 0.0f, 600, true},
    {"Ultra", "Canvas/MainPanel/Quality/Ultra", 650.0f, true, 162.0f, 900, false},
};

class StartFlowCity : public StartFlowTest, public testing::WithParamInterface<CityQualityCase>
{
};

TEST_P(StartFlowCity, TheMenusLevelShowsInTheCityTwoFramesIn)
{
    PerformanceDetecting::SetPerformanceDetected(true);
    SceneManager::Get().LoadScene("Menu");
    runner.Step(2, 0.02f);
    Tap(GetParam().button);
    for (const char* level : {"Low", "Mid", "High", "Ultra"})
    {
        std::string path = std::string("Canvas/MainPanel/Quality/") + level;
        bool chosen = path == GetParam().button;
        // Find sees only active objects: each button shows exactly one of its two looks.
        EXPECT_EQ(runner.GetRuntime().Find(path + "/On") != nullptr, chosen) << level;
        EXPECT_EQ(runner.GetRuntime().Find(path + "/Off") != nullptr, !chosen) << level;
    }
    Tap("Canvas/MainPanel/Play");
    AsyncSceneLoader* loader = runner.GetRuntime().FindObjectOfType<AsyncSceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->IsLoading()) << "the city comes through the loader";
    ASSERT_TRUE(StepUntil("Game", 60));

    runner.Step(2, 0.02f);
    Camera* camera = Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetFarClipPlane(), GetParam().farClip);
    EXPECT_EQ(RenderSettings::GetFog(), GetParam().fog);
    if (GetParam().fog)
    {
        EXPECT_EQ(RenderSettings::GetFogStartDistance(), GetParam().fogStart);
        EXPECT_EQ(RenderSettings::GetFogEndDistance(), GetParam().farClip);
    }
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), GetParam().shaderLod);
    EXPECT_EQ(CameraManager::Instance().IsCameraOptimized(), GetParam().cameraOptimized);

    // The stored level stands for the next start of the city, camera optimisation included.
    SceneManager::Get().LoadScene("Game");
    runner.Step(3, 0.02f);
    EXPECT_EQ(CameraManager::Instance().IsCameraOptimized(), GetParam().cameraOptimized);
    EXPECT_EQ(Camera::GetMain()->GetFarClipPlane(), GetParam().farClip);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartFlowCity, testing::ValuesIn(CityQualityCases),
                         [](const auto& info) { return std::string(info.param.name); });
