#include "game/ui/UIGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/GameplayUtils.h"

static const bool uiGameType = ComponentTypes::Register<UIGame>("UIGame");

void UIGame::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("BossHpBar", BossHpBar);
}

void UIGame::Pause()
{
    OnPausePanelOpen.Raise();
    GameplayUtils::PauseGame();
}
