/*
 * Registers the base item and reflects the fields shared by all kinds, which derived items reflect
 * ahead of their own.
 */
#include "game/economy/GameItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool gameItemType = ComponentTypes::Register<GameItem>("GameItem");

void GameItem::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ID", ID);
    visitor.Field("Type", Type);
    visitor.Field("ShopVariables", ShopVariables);
    visitor.Field("PreviewVariables", PreviewVariables);
}

bool GameItem::SameParametrWithOther(const std::vector<std::any>&) const
{
    // The plain item matches no tuple; a kind must override this to be found by its parameters.
    return false;
}
