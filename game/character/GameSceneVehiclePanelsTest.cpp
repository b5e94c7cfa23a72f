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
} // namespace

// A reset to a hero who is no transformer shows the panels' get-out controls; every control a panel
// then shows must answer a press, or he taps a button that does nothing over the wanted bars.
TEST(GameSceneVehiclePanelsTest, AfterAResetEveryShownControlOfTheOnFootAndCarPanelsAnswersAPress)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-panels-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(folder.string());
    {
        HeadlessRunner runner;
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, 0.02f);
        PlayerManager* manager = PlayerManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->ResetPlayer();
        runner.Step(1, 0.02f);
        for (ControlsType type : {ControlsType::Character, ControlsType::Car})
        {
            Transform& panel = ControlsPanelManager::Instance().GetControlPanel(type);
            for (const Button* button : panel.GetGameObject().GetComponentsInChildren<Button>(true))
            {
                if (!ShownWithin(button->GetGameObject(), panel))
                    continue;
                EXPECT_FALSE(button->onPointerDownListeners.empty() && button->onClickListeners.empty() &&
                             button->onPointerUpListeners.empty())
                    << panel.GetGameObject().GetName() << "/" << button->GetGameObject().GetName();
            }
        }
    }
    std::filesystem::remove_all(folder);
}
