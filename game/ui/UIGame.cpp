#include "game/ui/UIGame.h"

#include "engine/core/GameObject.h"
#include "game/core/GameplayUtils.h"

static const bool uiGameType = ComponentTypes::Register<UIGame>("UIGame");

void UIGame::Pause()
{
    OnPausePanelOpen.Raise();
    GameplayUtils::PauseGame();
}
