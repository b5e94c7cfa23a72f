/*
 * Loads the "Game" scene, plays one frame and reads the hero's FlyInputs as the scene wired them.
 * The first test checks which two objects they are and in what order, the second that both are
 * switched off while UseSuperFly is false. Each test gives the application a data folder of its
 * own before the scene loads and removes it at the end.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/character/AnimationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// The game's hero holds the two "Fly" buttons, the one on foot and the one in flight, as the controls
// his take-off and landing hide for a moment.
TEST(GameSceneFlightTest, TheHerosFlyControlsAreBothFlyButtons)
{
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-flight-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(folder.string());
    HeadlessRunner runner;
    SceneManager::Get().LoadScene("Game");
    runner.Step(1, 0.02f);
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    ASSERT_EQ(driver.FlyInputs.size(), 2u);
    // The order counts: entry 0 must sit under the panel on foot, entry 1 under the one in flight.
    const char* panels[] = {"OnGroundControls", "FlyControls"};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const GameObject* button = driver.FlyInputs[i].Get();
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->GetName(), "Fly");
        ASSERT_NE(button->GetTransform().GetParent(), nullptr);
        EXPECT_EQ(button->GetTransform().GetParent()->GetGameObject().GetName(), panels[i]);
    }
    std::filesystem::remove_all(folder);
}

// He cannot fly yet: from the first frame neither "Fly" button offers a take-off that never comes.
TEST(GameSceneFlightTest, TheHeroWhoCannotFlyStartsWithBothFlyButtonsHidden)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-fly-buttons-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(folder.string());
    {
        // The inner block ends the runner's life before the folder is removed.
        HeadlessRunner runner;
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, 0.02f);
        GameObject* hero = runner.GetRuntime().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        const AnimationController& driver = *hero->GetComponent<AnimationController>();
        // The hidden buttons are only expected of a hero without the flight, so the test stops
        // here if he has it.
        ASSERT_FALSE(driver.UseSuperFly);
        ASSERT_EQ(driver.FlyInputs.size(), 2u);
        for (const Ref<GameObject>& control : driver.FlyInputs)
        {
            const GameObject* button = control.Get();
            ASSERT_NE(button, nullptr);
            // The button's own switch is read, since one inside a closed panel would be inactive
            // in the hierarchy whatever its own state.
            EXPECT_FALSE(button->IsActiveSelf()) << button->GetTransform().GetParent()->GetGameObject().GetName();
        }
    }
    std::filesystem::remove_all(folder);
}
