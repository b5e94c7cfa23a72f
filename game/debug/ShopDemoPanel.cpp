/*
 * Draws a shop window in immediate mode and prepares its state at the start. OnStart makes sure
 * the configured item is owned, topping up the money if needed, and then equips it if the shop
 * allows. OnGUI redraws everything from the managers on each call. A click on a goods row makes
 * that item the shop's current one, and the Buy and Equip buttons below act on it.
 */
#include "game/debug/ShopDemoPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/SalesManager.h"
#include "game/economy/ShopManager.h"
#include "game/economy/StuffManager.h"

#include <string>

static const bool shopDemoPanelType = ComponentTypes::Register<ShopDemoPanel>("ShopDemoPanel");

void ShopDemoPanel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("StartMoney", StartMoney);
    visitor.Field("EquipOnStart", EquipOnStart);
}

void ShopDemoPanel::OnStart()
{
    ShopManager& shop = ShopManager::Instance();
    GameItem* item = ItemsManager::Instance().GetItem(EquipOnStart);
    // An item already equipped, say from an earlier run, needs neither money nor a purchase.
    if (!item || StuffManager::Instance().AlredyEquiped(*item))
        return;
    if (!ShopManager::BoughtAlredy(*item)) // the demo's first start
    {
        // The balance is raised to StartMoney, not increased by it: with StartMoney 3000, a
        // balance of 1200 becomes 3000 and one of 5000 stays.
        if (PlayerInfoManager::Money() < StartMoney)
            PlayerInfoManager::SetMoney(StartMoney);
        if (shop.ItemAvailableForBuy(*item) && shop.EnoughMoneyToBuyItem(*item))
            shop.Buy(item);
    }
    // Reached whether or not a purchase went through; the equip gate below has the last word.
    item->UpdateItem();
    if (shop.ItemAvailableForEquip(*item))
        shop.Equip(item);
}

void ShopDemoPanel::OnGUI()
{
    ShopManager& shop = ShopManager::Instance();
    GUI::BeginPanel("Shop", 470, 660);
    GUI::Header("Balances");
    GUI::PanelLabel("Money " + std::to_string(PlayerInfoManager::Money()) + "   Gems " +
                    std::to_string(PlayerInfoManager::Gems()) + "   Level " +
                    std::to_string(PlayerInfoManager::Level()) + "   VIP " +
                    std::to_string(PlayerInfoManager::VipLevel()));
    GUI::Header("Goods: owned, price, sale, gates");
    GUI::BeginScrollView("Goods", 400);
    for (const auto& [id, ref] : ItemsManager::Instance().GetItems())
        if (GameItem* item = ref.Get(); item && !item->ShopVariables.isDivision)
            ItemLine(*item);
    GUI::EndScrollView();
    // Read after the list is drawn, so a row clicked in this same call can already show as
    // selected.
    GameItem* selected = shop.GetCurrentItem();
    GUI::Header("Selected: " + (selected ? selected->ShopVariables.Name : std::string("none")));
    // The button stands before the gates in the condition because drawing it is a side effect: it
    // shows for any selected item, and a press does nothing while a gate is closed. With the gates
    // first it would vanish instead.
    if (selected && GUI::PanelButton("Buy") && shop.ItemAvailableForBuy(*selected) &&
        shop.EnoughMoneyToBuyItem(*selected))
        shop.Buy();
    if (selected && GUI::PanelButton("Equip") && shop.ItemAvailableForEquip(*selected))
        shop.Equip();
    if (GUI::PanelButton("Free money"))
        shop.OnFreeMoneyBtnClick();
    if (GUI::PanelButton("Free gems"))
        shop.OnFreeGemsBtnClick();
    GUI::EndPanel();
}

void ShopDemoPanel::ItemLine(GameItem& item)
{
    ShopManager& shop = ShopManager::Instance();
    const ShopVariables& goods = item.ShopVariables;
    // The cast drops any fraction, and a sale that comes to 0 gets no percent mark; 20 shows as
    // (-20%).
    int sale = static_cast<int>(SalesManager::GetSale(item.ID));
    std::string line = goods.Name + "  x" + std::to_string(ShopManager::GetBIValue(item.ID, goods.gemPrice)) +
                       "  " + std::to_string(ShopManager::SalePrice(item)) + (goods.gemPrice ? " gems" : "");
    if (sale > 0)
        line += " (-" + std::to_string(sale) + "%)";
    line += shop.ItemAvailableForBuy(item) ? "  buy" : "  -";
    if (shop.ItemAvailableForEquip(item))
        line += "  equip";
    if (auto* powerUp = dynamic_cast<GameItemPowerUp*>(&item); powerUp && powerUp->isActive())
        line += "  on " + std::to_string(powerUp->RemainingDuration()) + " s";
    // The whole row is one button, so its text has to be complete before this call.
    if (GUI::PanelButton(line))
    {
        shop.SetCurrentItem(&item);
        item.UpdateItem();
    }
}
