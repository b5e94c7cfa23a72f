/*
 * Registers the ability item and reflects its related skins after the fields shared by all items.
 */
#include "game/economy/GameItemAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"

static const bool gameItemAbilityType = ComponentTypes::Register<GameItemAbility>("GameItemAbility");

void GameItemAbility::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("RelatedSkins", RelatedSkins);
}
