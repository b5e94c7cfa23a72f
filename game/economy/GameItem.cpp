#include "game/economy/GameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"

static const bool gameItemType = ComponentTypes::Register<GameItem>("GameItem");

void GameItem::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ID", ID);
}
