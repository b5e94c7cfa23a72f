/*
 * Lists an item's shop settings by name for a field visitor. Each member is passed itself, so a
 * visitor that reads a document writes over the defaults set in the struct.
 */
#include "game/economy/ShopVariables.h"

#include "engine/core/FieldVisitor.h"

void ShopVariables::Reflect(FieldVisitor& visitor)
{
    visitor.Field("isDivision", isDivision);
    visitor.Field("HideInShop", HideInShop);
    visitor.Field("price", price);
    visitor.Field("gemPrice", gemPrice);
    visitor.Field("InstantEquip", InstantEquip);
    visitor.Field("Name", Name);
    visitor.Field("ItemIcon", ItemIcon);
    visitor.Field("MaxAmount", MaxAmount);
    visitor.Field("PerStackAmount", PerStackAmount);
    visitor.Field("Description", Description);
    visitor.Field("playerLvl", playerLvl);
    visitor.Field("VipLvl", VipLvl);
}
