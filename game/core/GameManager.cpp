#include "game/core/GameManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/StaticReset.h"

static const bool gameManagerType = ComponentTypes::Register<GameManager>("GameManager");

bool GameManager::ShowDebugs = false;
static const bool showDebugsReset = StaticReset::Register([] { GameManager::ShowDebugs = false; });

GameManager* GameManager::Instance()
{
    return FindInstance<GameManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull});
}

void GameManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("IsTransformersGame", isTransformersGame);
}

void GameManager::OnCreate()
{
    // A manager left from a scene that is gone counts as none, so this scene's takes its place.
    if (!SingleInstance<GameManager>::Exists())
        RegisterInstance(*this);
}
