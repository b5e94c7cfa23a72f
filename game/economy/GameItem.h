#pragma once

#include "engine/core/Component.h"
#include "game/economy/ItemsTypes.h"
#include "game/economy/PreviewVariables.h"
#include "game/economy/ShopVariables.h"

#include <any>
#include <vector>

// Everything the player can own, buy, equip or be given; its ID is the key of all saved item data,
// 0 meaning an empty slot. Each kind overrides the operations below that concern it.
class GameItem : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    virtual bool CanBeBought() const { return true; }  // the shop's last buy gate
    virtual bool CanBeEquiped() const { return true; } // the shop's last equip gate
    virtual void Init() {}                             // once, when the registry collects the item
    virtual void UpdateItem() {}                       // each time the shop selects the item
    virtual void OnBuy() {}                            // after every grant
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item matches a kind's tuple of parameters (the item selling a given weapon, say).
    virtual bool SameParametrWithOther(const std::vector<std::any>& parametrs) const;

    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    ::ShopVariables ShopVariables;
    ::PreviewVariables PreviewVariables;
};
