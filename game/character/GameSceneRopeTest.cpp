/*
 * Loads the "Game" scene, plays one frame and checks the buttons the hero's AnimationController
 * refers to: two rope buttons, one per panel and both switched off, and one sprint button. Buttons
 * are told apart by their own name together with their parent's, because both rope buttons are
 * called "ShootRope".
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/character/AnimationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// An object at the root gives an empty name, so a misplaced button fails the comparison instead of
// dereferencing a null parent.
std::string ParentName(const GameObject& object)
{
    const Transform* parent = object.GetTransform().GetParent();
    return parent ? parent->GetGameObject().GetName() : "";
}
} // namespace

// The game's hero holds the "ShootRope" buttons of the panel on foot and of the one in flight, and
// the sprint button on foot; his model has no rope yet, so the set-up hides both rope buttons.
TEST(GameSceneRopeTest, TheHeroHoldsBothRopeButtonsHiddenUntilHisModelHasTheRope)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-rope-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(folder.string());
    {
        // Made before the runner, so errors logged while the scene loads and plays its first frame
        // are counted too.
        LogCapture log;
        HeadlessRunner runner;
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, 0.02f);
        GameObject* hero = runner.GetRuntime().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        const AnimationController& driver = *hero->GetComponent<AnimationController>();
        // Fatal on a mismatch, because the loop below indexes entries 0 and 1.
        ASSERT_EQ(driver.ShootRopeButtons.size(), 2u);
        const char* panels[] = {"OnGroundControls", "FlyControls"};
        for (std::size_t i = 0; i < 2; ++i)
        {
            const GameObject* button = driver.ShootRopeButtons[i].Get();
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(button->GetName(), "ShootRope");
            EXPECT_EQ(ParentName(*button), panels[i]);
            EXPECT_FALSE(button->IsActiveSelf()) << panels[i];
        }
        const GameObject* sprint = driver.SprintButton.Get();
        ASSERT_NE(sprint, nullptr);
        EXPECT_EQ(sprint->GetName(), "Sprint");
        EXPECT_EQ(ParentName(*sprint), "OnGroundControls");
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    std::filesystem::remove_all(folder);
}
