/*
 * Loads the "Game" scene without a window and asks two questions: does the auto-aim target belong
 * to the hero, and does a ray cast through the crosshair's home meet him first. The fixture plays
 * 60 frames of 0.02 s before a test body starts, noting whether he was the target on the way, so
 * both tests begin 1.2 s into the scene. One then switches the camera to "Aim" and casts again;
 * the other walks him down the street and repeats both checks.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Config.h"
#include "game/character/TargetManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
constexpr float Step = 0.02f;
constexpr int SettleFrames = 60; // the camera settles behind him

// The game's street: the crosshair's home lies where its ray clears the hero, so the aim probe never
// takes the player for a target.
class GameSceneAimingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, Step);
        hero = runner.GetRuntime().FindWithTag("Player");
        aiming = TargetManager::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(aiming, nullptr);
        // While the view comes round behind him the home's ray may cross him: still no target.
        for (int frame = 1; frame < SettleFrames; ++frame)
        {
            // Read before each step, so this covers the state after frames 1 to 59. The flag
            // latches: one bad frame is enough, and a later good one cannot clear it.
            heroTakenWhileSettling = heroTakenWhileSettling || TakesTheHero();
            runner.Step(1, Step);
        }
    }

    bool TakesTheHero() const
    {
        const Transform* target = aiming->AutoAimTarget.Get();
        // Compared by ancestry, so a target on some part of him counts as well; no target at all
        // counts as not taking him.
        return target && target->IsChildOf(hero->GetTransform());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The first thing the probe's ray meets, when it is part of the hero.
    bool HomeRayMeetsTheHero() const
    {
        const Vector2 home = aiming->CrosshairStart->GetScreenPosition();
        const Ray ray = aiming->GetCamera()->ScreenPointToRay(Vector3(home.x, home.y, 0.0f));
        RaycastHit hit;
        const std::uint32_t mask = LayerTable::Project().NamedMask(aiming->AimingLayerMask);
        // The cast uses the aiming's own range and layer mask, to see what it would see. The hit
        // is read only when the cast succeeds; a ray that meets nothing gives false.
        return Physics::Raycast(ray.origin, ray.direction, hit, aiming->MaxDistanceForAim, mask, false) &&
               hit.collider->GetTransform().IsChildOf(hero->GetTransform());
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-aiming-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"game-scene-aiming"};
    GameObject* hero = nullptr;
    TargetManager* aiming = nullptr;
    bool heroTakenWhileSettling = false;
};

TEST_F(GameSceneAimingTest, TheHomeRayClearsTheHeroInTheDefaultAndTheAimView)
{
    ASSERT_NE(aiming->CrosshairImage.Get(), nullptr);
    ASSERT_NE(aiming->CrosshairStart.Get(), nullptr);
    EXPECT_TRUE(aiming->UseAutoAim) << "a fresh save aims by itself";
    EXPECT_FALSE(HomeRayMeetsTheHero()) << "default view";

    CameraMode& mode = *CameraManager::Instance().GetCurrentCameraMode();
    ASSERT_TRUE(mode.Configuration()->SetCameraMode("Aim"));
    runner.Step(40, Step); // the view's change takes 0.4 s
    EXPECT_FALSE(HomeRayMeetsTheHero()) << "over the shoulder";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameSceneAimingTest, WalkingDownTheStreetTheProbeNeverTakesTheHero)
{
    EXPECT_FALSE(heroTakenWhileSettling);
    ScriptedInput script(runner.GetRuntime());
    // No release is scripted, so W stays held through all 600 frames, 12 s of walking.
    script.PressKey(SettleFrames, KeyCode::W); // the script counts the runner's frames
    const Vector3 start = hero->GetTransform().GetPosition();
    for (int frame = 0; frame < 600; ++frame)
    {
        runner.Step(Step);
        ASSERT_FALSE(TakesTheHero()) << "frame " << frame;
        // The target is checked on every frame, the ray on every tenth: 60 casts in all.
        if (frame % 10 == 0)
        {
            ASSERT_FALSE(HomeRayMeetsTheHero()) << "frame " << frame;
        }
    }
    // Without this a hero who never moved would pass the loop above.
    EXPECT_GT(Vector3::Distance(hero->GetTransform().GetPosition(), start), 5.0f) << "he walked";
}
} // namespace
