#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "game/character/Player.h"

static const bool playerInteractionsManagerType =
    ComponentTypes::Register<PlayerInteractionsManager>("PlayerInteractionsManager");

PlayerInteractionsManager& PlayerInteractionsManager::Instance()
{
    return *FindInstance<PlayerInteractionsManager>({InstanceKind::CreatedOnUse});
}

::Player* PlayerInteractionsManager::Player() const
{
    return Runtime::Current().FindObjectOfType<::Player>();
}
