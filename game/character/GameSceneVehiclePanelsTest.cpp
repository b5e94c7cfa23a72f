#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/character/PlayerManager.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/controls/ControlsType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// Shown once its panel opens: every switch on the way up to the panel is on.
bool ShownWithin(const GameObject& object, const Transform& panel)
{
    for (const Transform* at = &object.GetTransform(); at && at != &panel; at = at->GetParent())
        if (!at->GetGameObject().IsActiveSelf())
            return false;
    return true;
}

// Every control a shown control of the panel holds answers a press: a button with no listener is
// one he taps for nothing.
void ExpectEveryShownButtonAnswers(const Transform& panel, bool shownOnScreen)
{
    for (const Button* button : panel.GetGameObject().GetComponentsInChildren<Button>(true))
    {
        const bool shown = shownOnScreen ? button->GetGameObject().IsActiveInHierarchy()
                                         : ShownWithin(button->GetGameObject(), panel);
        if (!shown)
            continue;
        EXPECT_FALSE(button->onPointerDownListeners.empty() && button->onClickListeners.empty() &&
                     button->onPointerUpListeners.empty())
            << panel.GetGameObject().GetName() << "/" << button->GetGameObject().GetName();
    }
}

// Every kind with a panel of its own in the game's controls.
constexpr ControlsType PanelKinds[] = {ControlsType::Character, ControlsType::Car,  ControlsType::Ball,
                                       ControlsType::Moto,      ControlsType::Bike, ControlsType::Tank,
                                       ControlsType::Copter,    ControlsType::Mech, ControlsType::Aircraft,
                                       ControlsType::Shark};

class GameScenePanels
{
public:
    GameScenePanels()
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, 0.02f);
    }
    ~GameScenePanels() { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-panels-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};
} // namespace

// A reset to a hero who is no transformer shows the panels' get-out controls; every control a panel
// then shows must answer a press, or he taps a button that does nothing over the wanted bars.
TEST(GameSceneVehiclePanelsTest, AfterAResetEveryShownControlOfEveryPanelAnswersAPress)
{
    GameScenePanels game;
    PlayerManager* manager = PlayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->ResetPlayer();
    game.runner.Step(1, 0.02f);
    for (ControlsType type : PanelKinds)
        ExpectEveryShownButtonAnswers(ControlsPanelManager::Instance().GetControlPanel(type), false);
}

// Each vehicle's panel reveals its own get-out button once its get-in time is over (5 s at most); what
// it shows then must answer a press as well.
TEST(GameSceneVehiclePanelsTest, EachPanelOpenedPastItsGetInTimeShowsOnlyControlsThatAnswerAPress)
{
    GameScenePanels game;
    for (ControlsType type : PanelKinds)
    {
        ControlsPanelManager::Instance().SwitchPanel(type);
        game.runner.Step(55, 0.1f);
        ExpectEveryShownButtonAnswers(ControlsPanelManager::Instance().GetControlPanel(type), true);
    }
}
