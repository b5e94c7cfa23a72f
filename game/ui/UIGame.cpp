/*
 * Finds the HUD root in the scene and pauses the game through it, raising the pause event before
 * GameplayUtils is asked to pause.
 */
#include "game/ui/UIGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/core/GameplayUtils.h"

static const bool uiGameType = ComponentTypes::Register<UIGame>("UIGame");

UIGame* UIGame::Instance()
{
    return FindInstance<UIGame>({InstanceKind::FoundInScene, MissingInstance::Null});
}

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
