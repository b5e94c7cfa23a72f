#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/economy/GameItem.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/ShopLinks.h"

#include <functional>
#include <string_view>

// The shop of the game scene and the keeper of what the player owns: how many of each item, in two
// maps by the currency the item is priced in (an ID present means owned). It starts the item and
// equipment machinery in order, decides whether an item may be bought or equipped, takes the price
// and gives the item, and trades gems for missing money. A purchase reaches the disk whole: what it
// takes and what it gives in one save.
class ShopManager : public Component
{
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";
    static constexpr int MoneyForGem = 100; // one gem buys this much money in an exchange
    static constexpr int FreeMoney = 1000;  // a watched video's grant
    static constexpr int FreeGems = 100;

    // Item ID to owned count, for items priced in money (rounds and medicine too) and in gems. They
    // live for the whole run; the first store operation of a run loads them, Init reloads them.
    static OrderedMap<int, int> BoughtItemsCoins;
    static OrderedMap<int, int> BoughtItemsGems;

    // The stored instance, else the scene's; throws "ShopManager is not initialized" when none.
    static ShopManager& Instance();
    // Whether the shop panel's categories are shown.
    static bool IsOpen();

    void Reflect(FieldVisitor& visitor) override;

    // The owned-count store. Every write is on disk when it returns.
    static void LoadBI();
    static void SaveBI();
    void SavePlayerInfo();
    static int GetBIValue(int ID, bool inGems);
    static void SetBIValue(int ID, int value); // the money map, where rounds and medicine live
    static void DeleteFromBI(int ID, bool fromGems);
    // Forgets the items bought with money and, unless coinsOnly, those bought with gems: stored and
    // in memory, so the next save cannot write them back.
    static void ClearBI(bool coinsOnly);
    static bool BoughtAlredy(const GameItem& gameItem);
    static bool BoughtAlredy(int gameItemID);

    // The price actually paid: the price less the day's sale, rounded down. What the shop shows,
    // compares with the balance, charges and exchanges.
    static int SalePrice(const GameItem& item);

    bool ItemAvailableForBuy(const GameItem& item) const;
    bool ItemAvailableForUnlock(const GameItem& item) const { return ItemAvailableForBuy(item); }
    bool ItemAvailableForEquip(const GameItem& item) const;
    bool EnoughMoneyToBuyItem(const GameItem& item) const;

    // Pays the sale price and gives; null means the selected item. Tests no gate: the buy button
    // shows only when the gates pass.
    void Buy(GameItem* item = nullptr);
    // Gives as a purchase, without paying.
    void FreeToBuy(GameItem* item = nullptr);
    // Adds to the owned counts and applies; onBuy tells the equipment rules that this is a purchase.
    void Give(GameItem* item, bool onBuy);
    void Equip(GameItem* item = nullptr, bool equipOnly = false);

    // The exchange of gems for the money the selected item lacks.
    void OpenExchangePanel();
    void Exchange();
    void CloseExchangePanel();
    void OnFreeMoneyBtnClick();
    void OnFreeGemsBtnClick();

    void Init();
    void Enable();  // the shop is shown
    void Disable(); // the shop is hidden
    Routine LoadPreviewRoom();

    // Filled in by the shop's screens.
    void UpdateInfo() {}
    void OpenGemsPanel() {}
    void JumpToMoneyCategory() {}
    void OpenDialogPanel(GameItem*) {}

    bool IsInited() const { return inited; }
    void SetCurrentItem(GameItem* item) { currentItem = item; }
    GameItem* GetCurrentItem() const { return currentItem.Get(); }
    int ExchangeGems() const { return gems; }
    int ExchangeMoney() const { return money; }

    Event<> ShopOpeningEvent;
    Event<> ShopCloseningEvent;

    bool ShowDebug = false;
    ShopLinks Links;
    Ref<GameItemBonus> ExchangeItem; // the money bonus in gems through which an exchange is booked

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static OrderedMap<int, int>& MapOf(const GameItem& item);
    static void EnsureLoaded();
    static void ShowNotEnoughTip();
    // What a purchase took, written in the purchase's own save rather than at the next save point.
    static void WriteBalances();

    Ref<GameItem> currentItem; // the item button selected in the shop
    std::function<void()> freeMoneyGrant;
    std::function<void()> freeGemsGrant;
    int gems = 0;  // the last exchange offer: gems to pay
    int money = 0; // and money to receive
    bool inited = false;
};
