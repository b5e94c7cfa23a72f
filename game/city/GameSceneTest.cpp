#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

class GameSceneTest : public testing::Test
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};

// The scene the game starts in: it loads clean, and the hero stands at the start point with the
// camera behind him and the city around.
TEST_F(GameSceneTest, HeroStandsAtTheStartWithTheCameraBehindHim)
{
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
    EXPECT_GT(Vector3::Dot(toHero.Normalized(), camera->GetTransform().GetForward()), 0.8f)
        << "the hero is in view";
    EXPECT_TRUE(std::filesystem::exists(folder / "CityMap.png"));
}

// The camera jumps to the start in its start hook, after the grid took its first look; the first
// physics step catches up, so from then on only the street furniture near the camera is out.
TEST_F(GameSceneTest, OnlyThePropsAroundTheCameraAreOutAfterTheFirstStep)
{
    SceneManager::Get().LoadScene("Game");
    runner.Step(0.02f);

    SectorManager& grid = SectorManager::Instance();
    Camera* camera = Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    int around = grid.GetSector(camera->GetTransform().GetPosition());
    ASSERT_EQ(grid.GetViewerSector(), around);
    std::vector<int> block = grid.GetAroundSectors(around);
    std::vector<int> active = grid.GetAllActiveSectors();
    int x = 0;
    int z = 0;
    grid.GetSectorCoords(around, x, z);
    int farCorner = grid.SectorByCoords(x < 5 ? 9 : 0, z < 5 ? 9 : 0);
    int inBlock = 0;
    int inFarCorner = 0;
    for (PseudoDynamicObject* prop : runner.GetRuntime().FindObjectsOfType<PseudoDynamicObject>(true))
    {
        const GameObject& object = prop->GetGameObject();
        int sector = grid.GetSector(object.GetTransform().GetPosition());
        bool isActive = std::find(active.begin(), active.end(), sector) != active.end();
        EXPECT_EQ(object.IsActiveSelf(), isActive) << object.GetName() << " in sector " << sector;
        inBlock += std::find(block.begin(), block.end(), sector) != block.end() && object.IsActiveSelf();
        inFarCorner += sector == farCorner;
        EXPECT_FALSE(sector == farCorner && object.IsActiveSelf()) << object.GetName();
    }
    EXPECT_GT(inBlock, 20) << "the block around the camera has its street furniture";
    EXPECT_GT(inFarCorner, 0) << "the far corner has props to keep stashed";
}
