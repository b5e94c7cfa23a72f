#include "game/ui/MiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"

static const bool miniMapType = ComponentTypes::Register<MiniMap>("MiniMap");

MiniMap* MiniMap::Instance()
{
    return FindInstance<MiniMap>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void MiniMap::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Target", Target);
}

void MiniMap::OnCreate()
{
    if (!SingleInstance<MiniMap>::Exists())
        RegisterInstance(*this);
}

void MiniMap::ResetTarget()
{
    if (::Player* player = PlayerInteractionsManager::Instance().Player())
        Target = &player->GetGameObject();
}
