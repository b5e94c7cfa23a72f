#include "game/quests/GameEventManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"

static const bool gameEventManagerType = ComponentTypes::Register<GameEventManager>("GameEventManager");

GameEventManager& GameEventManager::Instance()
{
    return *FindInstance<GameEventManager>({InstanceKind::Registered});
}

bool GameEventManager::Exists()
{
    return SingleInstance<GameEventManager>::Exists();
}

void GameEventManager::OnCreate()
{
    RegisterInstance(*this);
}
