#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// The scene the game starts in: it loads clean, and the hero stands at the start point with the
// camera behind him and the city around.
TEST(GameSceneTest, HeroStandsAtTheStartWithTheCameraBehindHim)
{
    // The city writes its map picture into the data folder: one of this test's own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    Application::SetPersistentDataPath(folder.string());
    LogCapture log;
    SceneManager::Get().LoadScene("Game");
    runner.Step(60, 0.02f);
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;

    Runtime& runtime = runner.GetRuntime();
    GameObject* start = runtime.Find("PlayerStart");
    GameObject* hero = runtime.FindWithTag("Player");
    GameObject* root = runtime.Find("GameCamera");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(runtime.Find("SectorManager"), nullptr);

    const Vector3 startPoint = start->GetTransform().GetPosition();
    const Vector3 feet = hero->GetTransform().GetPosition();
    EXPECT_NEAR(feet.x, startPoint.x, 0.05f);
    EXPECT_NEAR(feet.z, startPoint.z, 0.05f);
    EXPECT_NEAR(feet.y, startPoint.y, 0.1f) << "standing on the ground, neither sunk nor fallen";

    Camera* camera = Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetTransform().IsChildOf(root->GetTransform()));
    const Vector3 toHero = feet - camera->GetTransform().GetPosition();
    EXPECT_GT(Vector3::Dot(toHero.Normalized(), camera->GetTransform().GetForward()), 0.8f) << "the hero is in view";
    EXPECT_TRUE(std::filesystem::exists(folder / "CityMap.png"));
    std::filesystem::remove_all(folder);
}
