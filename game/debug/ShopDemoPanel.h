#pragma once

#include "engine/core/Component.h"

class GameItem;

// The shop demo's panel: the balances, every item's owned count, price, sale and gates, and the
// buttons of the shop's screens (buy and equip the selected item, free money and free gems for a
// video). A first start of the demo gets some money and buys a power-up; every start switches it on
// while it may be, so the HUD's strip has something to count down.
class ShopDemoPanel : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    int StartMoney = 0;   // the money of a first start, before it buys EquipOnStart
    int EquipOnStart = 0; // an item bought at a first start, and equipped at every start the shop lets it

protected:
    void OnStart() override;
    void OnGUI() override;

private:
    void ItemLine(GameItem& item);
};
