/*
 * Runs the shop's purchases: what the player owns, what an item costs today, and how paying,
 * receiving and equipping follow one another. Owned counts live in two static maps, one for money
 * goods and one for gem goods, loaded on first use and saved together. Buy charges the player and
 * calls Give, which raises the count, equips the item where that is due and saves. Exchange sends
 * a gems-for-money item through the same path before the selected purchase. Init readies the item
 * registry and the owned counts before the sales draw, which reads both.
 */
#include "game/economy/ShopManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/KeyValueStore.h"
#include "game/character/PlayerAbilityManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/SalesManager.h"
#include "game/economy/StuffManager.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/Constant.h"
#include "game/ui/RewardController.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

OrderedMap<int, int> ShopManager::BoughtItemsCoins;
OrderedMap<int, int> ShopManager::BoughtItemsGems;

namespace
{
bool loaded = false; // the maps hold the store as this run last loaded it

// The flag has to fall together with the maps, or the next query would take the empty maps for the
// stored ones.
const bool boughtItemsReset = StaticReset::Register([] {
    ShopManager::BoughtItemsCoins.Clear();
    ShopManager::BoughtItemsGems.Clear();
    loaded = false;
});

// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::BoughtItems, "ShopManager",
                                                           [] { ShopManager::ClearBI(false); });

const bool shopManagerType = ComponentTypes::Register<ShopManager>("ShopManager");

const char* const NotEnoughTip = "当前金币或钻石不足！";

// Gem counts are stored under the money arrays' names with a prefix, so one pair of names serves
// both maps.
std::string GemsName(std::string_view name)
{
    return std::string(ShopManager::GemsPrefix) + std::string(name);
}

// Keys and values are stored as two arrays paired index by index. A write torn between them, or a
// damaged save, can leave them of different lengths: only the pairs both hold are read.
OrderedMap<int, int> LoadMap(std::string_view keysName, std::string_view valuesName)
{
    std::vector<std::int32_t> keys =
        BaseProfile::ResolveArray<std::int32_t>(keysName).value_or(std::vector<std::int32_t>{});
    OrderedMap<int, int> map;
    if (keys.empty())
        return map; // without keys the values are never read
    std::vector<std::int32_t> values =
        BaseProfile::ResolveArray<std::int32_t>(valuesName).value_or(std::vector<std::int32_t>{});
    if (keys.size() != values.size())
        Log::Error("ShopManager: ", keys.size(), " keys in '", keysName, "' but ", values.size(),
                   " values in '", valuesName, "'; reading the ", std::min(keys.size(), values.size()),
                   " pairs both hold");
    // Keys 5, 7, 9 with values 1, 2 give 5 with 1 and 7 with 2; item 9 is dropped and counts as
    // not owned.
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
        map.Set(keys[i], values[i]);
    return map;
}

void SaveMap(const OrderedMap<int, int>& map, std::string_view keysName, std::string_view valuesName)
{
    std::vector<std::int32_t> keys;
    std::vector<std::int32_t> values;
    keys.reserve(map.Size());
    values.reserve(map.Size());
    for (const auto& [key, value] : map)
    {
        keys.push_back(key);
        values.push_back(value);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
}
} // namespace

ShopManager& ShopManager::Instance()
{
    return *FindInstance<ShopManager>({InstanceKind::FoundInScene});
}

bool ShopManager::IsOpen()
{
    // Asks for null instead of an exception, so a scene without a shop simply answers false.
    ShopManager* shop = FindInstance<ShopManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    GameObject* categories = shop ? shop->Links.Categories.Get() : nullptr;
    return categories && categories->IsActiveInHierarchy();
}

void ShopManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ShowDebug", ShowDebug);
    visitor.Field("Links", Links);
    visitor.Field("ExchangeItem", ExchangeItem);
}

void ShopManager::LoadBI()
{
    // Both maps are replaced whole, so a change not yet saved would be lost here.
    BoughtItemsCoins = LoadMap(BIKeysArrayName, BIValuesArrayName);
    BoughtItemsGems = LoadMap(GemsName(BIKeysArrayName), GemsName(BIValuesArrayName));
    loaded = true;
}

void ShopManager::SaveBI()
{
    // Saving before the first load would otherwise write empty maps over the stored counts.
    EnsureLoaded();
    StoreBatch batch; // four arrays, one save: the pairs never reach the disk torn
    SaveMap(BoughtItemsCoins, BIKeysArrayName, BIValuesArrayName);
    SaveMap(BoughtItemsGems, GemsName(BIKeysArrayName), GemsName(BIValuesArrayName));
}

void ShopManager::SavePlayerInfo()
{
    if (ShowDebug)
        Log::Info("Saving player info");
    SaveBI();
}

int ShopManager::GetBIValue(int ID, bool inGems)
{
    EnsureLoaded();
    const int* count = (inGems ? BoughtItemsGems : BoughtItemsCoins).Find(ID);
    return count ? *count : 0;
}

void ShopManager::SetBIValue(int ID, int value)
{
    EnsureLoaded();
    BoughtItemsCoins.Set(ID, value);
    SaveBI();
}

void ShopManager::DeleteFromBI(int ID, bool fromGems)
{
    EnsureLoaded();
    (fromGems ? BoughtItemsGems : BoughtItemsCoins).Erase(ID);
    SaveBI();
}

void ShopManager::ClearBI(bool coinsOnly)
{
    // No load first: maps not yet loaded are read from the cleared store when first used.
    StoreBatch batch;
    // Clearing the keys is enough, because LoadMap returns an empty map without looking at the
    // values when there are no keys.
    BaseProfile::ClearArray(BIKeysArrayName);
    BoughtItemsCoins.Clear();
    if (coinsOnly)
        return;
    BaseProfile::ClearArray(GemsName(BIKeysArrayName));
    BoughtItemsGems.Clear();
}

bool ShopManager::BoughtAlredy(const GameItem& gameItem)
{
    EnsureLoaded();
    // Having an entry is what counts as bought, whatever its value: an item stored with a count of
    // 0 is still owned.
    return MapOf(gameItem).Contains(gameItem.ID);
}

bool ShopManager::BoughtAlredy(int gameItemID)
{
    const GameItem* item = ItemsManager::Instance().GetItem(gameItemID);
    // An ID the registry does not know counts as not bought.
    return item && BoughtAlredy(*item);
}

int ShopManager::SalePrice(const GameItem& item)
{
    // The clamp keeps the price between nothing and the full amount: a stored 150 percent would
    // count as 100 and give 0.
    long long sale = std::clamp(static_cast<long long>(SalesManager::GetSale(item.ID)), 0LL, 100LL);
    long long paid = static_cast<long long>(item.ShopVariables.price) * (100 - sale);
    // Price 99 at 10 percent off: 99 * 90 = 8910, and 8910 / 100 gives 89. For -99 the division
    // cuts -8910 to -89 with a remainder of -10, so one more comes off and the result is -90.
    long long price = paid / 100 - (paid % 100 < 0 ? 1 : 0); // rounded down, below zero too
    return static_cast<int>(price);
}

bool ShopManager::ItemAvailableForBuy(const GameItem& item) const
{
    const ::ShopVariables& shop = item.ShopVariables;
    // Player and VIP levels matter only for the first purchase; an item already owned is held back
    // by its amount limit instead.
    if (BoughtAlredy(item))
    {
        long long owned = GetBIValue(item.ID, shop.gemPrice);
        // A maximum of 0 sets no limit and 1 allows a single purchase. Above that, the next stack
        // must leave the count below the maximum: with 100 and stacks of 30, owning 69 passes and
        // owning 70 does not.
        if (shop.MaxAmount != 0 && (shop.MaxAmount < 2 || owned + shop.PerStackAmount >= shop.MaxAmount))
            return false;
    }
    else if (PlayerInfoManager::Level() < shop.playerLvl || PlayerInfoManager::VipLevel() < shop.VipLvl)
        return false;
    return item.CanBeBought();
}

bool ShopManager::ItemAvailableForEquip(const GameItem& item) const
{
    // Items with InstantEquip are left out because Give equips them on receipt.
    return BoughtAlredy(item) && !item.ShopVariables.InstantEquip && item.CanBeEquiped();
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem& item) const
{
    int balance = item.ShopVariables.gemPrice ? PlayerInfoManager::Gems() : PlayerInfoManager::Money();
    return balance >= SalePrice(item);
}

// Passing null buys the selected item. The balance is not compared here, so ask
// EnoughMoneyToBuyItem beforehand.
void ShopManager::Buy(GameItem* item)
{
    if (!item)
        item = currentItem.Get();
    if (!item)
        return;
    if (ShowDebug)
        Log::Info("try buy item ", item->ShopVariables.Name);
    StoreBatch batch;
    // Worked out once, so the balance and the spending total move by the same amount.
    int cost = SalePrice(*item);
    if (item->ShopVariables.gemPrice)
        PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Gems, -cost, false);
    else
    {
        PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, -cost, false);
        PlayerInfoManager::Instance().AddSpendMoney(-cost);
    }
    WriteBalances();
    // A purchase also goes through where no event manager exists; it is then just not reported.
    if (GameEventManager::Exists())
    {
        GameEventManager::Instance().Event.GetShopEvent();
        GameEventManager::Instance().Event.BuyItemEvent(item);
    }
    Give(item, true);
}

// Reports and hands over the item as Buy does, but charges nothing.
void ShopManager::FreeToBuy(GameItem* item)
{
    if (!item)
        item = currentItem.Get();
    if (!item)
        return;
    StoreBatch batch;
    if (GameEventManager::Exists())
    {
        GameEventManager::Instance().Event.GetShopEvent();
        GameEventManager::Instance().Event.BuyItemEvent(item);
    }
    Give(item, true);
    WriteBalances();
}

void ShopManager::Give(GameItem* item, bool onBuy)
{
    if (!item)
        return;
    const ::ShopVariables& shop = item->ShopVariables;
    // Needed before the lookup: on unloaded maps an owned item would look new and its count would
    // restart at one stack.
    EnsureLoaded();
    OrderedMap<int, int>& map = MapOf(*item);
    StoreBatch batch; // the counts, the timers, the payout and the loadout in one save
    // Another stack adds to the count, so 10 owned and a stack of 5 make 15. The sum is formed in
    // a wider type and clamped, so a count at the int limit stays there instead of overflowing. An
    // item limited to one leaves early, with no equip, OnBuy or save.
    if (int* owned = map.Find(item->ID))
    {
        if (shop.MaxAmount == 1)
            return;
        *owned = static_cast<int>(std::clamp<long long>(static_cast<long long>(*owned) + shop.PerStackAmount,
                                                        INT32_MIN, INT32_MAX));
    }
    else
        map.Set(item->ID, shop.PerStackAmount);
    // The count is already in the map, so ownership checks made while equipping see the item as
    // bought.
    if (shop.InstantEquip || StuffManager::Instance().CanEquipInstantly(*item, onBuy))
        Equip(item, true);
    item->OnBuy();
    // Follows the equip and OnBuy steps, so changes they make to the owned counts are saved as
    // well.
    SavePlayerInfo();
    UpdateInfo();
}

void ShopManager::Equip(GameItem* item, bool equipOnly)
{
    if (!item)
        item = currentItem.Get();
    StuffManager::Instance().EquipItem(item, equipOnly);
    UpdateInfo();
}

void ShopManager::OpenExchangePanel()
{
    GameItem* item = currentItem.Get();
    if (!item)
        return;
    if (!item->ShopVariables.gemPrice)
    {
        // Computed in the wider type, because subtracting a large balance from a price could leave
        // the int range.
        long long missing = static_cast<long long>(SalePrice(*item)) - PlayerInfoManager::Money();
        // Rounds up to whole gems: if one gem bought 100 money, a shortage of 250 would take (250
        // + 99) / 100 = 3 gems for 300. With nothing missing the result is 0, and the upper bound
        // keeps the multiplication below within int.
        gems = static_cast<int>(
            std::clamp<long long>((missing + MoneyForGem - 1) / MoneyForGem, 0, INT32_MAX / MoneyForGem));
        money = gems * MoneyForGem;
        if (PlayerInfoManager::Gems() >= gems)
        {
            ShowNotEnoughTip(); // nothing opens the exchange itself
            return;
        }
    }
    if (Constant::instance().getReward())
        OpenGemsPanel();
    else
        ShowNotEnoughTip();
}

void ShopManager::Exchange()
{
    // Works with the gems and money that OpenExchangePanel last computed, so that call has to come
    // first.
    if (PlayerInfoManager::Gems() < gems)
    {
        OpenGemsPanel();
        return;
    }
    GameItemBonus* exchange = ExchangeItem.Get();
    if (!exchange)
    {
        Log::Error("ShopManager on '", GetName(), "': no ExchangeItem set, so no exchange is booked");
        return;
    }
    StoreBatch batch; // the gems paid, the money received and the purchase in one save
    // The exchange item is rewritten for each deal: its price becomes the gems to pay and its
    // bonus the money to receive. It must be set up as priced in gems, since Buy picks the balance
    // to charge by that flag.
    exchange->ShopVariables.price = gems;
    exchange->BonusValue = money;
    // The exchange goes first so its money is there when the second call, without an argument,
    // charges for the selected item.
    Buy(exchange);
    Buy();
}

void ShopManager::CloseExchangePanel()
{
    if (GameObject* panel = Links.ExchangePanel.Get())
        panel->SetActive(false);
}

void ShopManager::OnFreeMoneyBtnClick()
{
    if (!RewardController::Instance().isReward)
    {
        JumpToMoneyCategory();
        return;
    }
    // Built on the first click and reused afterwards. The money is added only when this callback
    // runs, not by the click itself.
    if (!freeMoneyGrant)
        freeMoneyGrant = [] {
            Log::Info("获得 1000 金钱");
            PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + FreeMoney);
        };
    Constant::instance().openVideo(freeMoneyGrant);
}

void ShopManager::OnFreeGemsBtnClick()
{
    if (!RewardController::Instance().isReward)
    {
        OpenGemsPanel();
        return;
    }
    // Works like the money grant: made once, and the gems arrive only when it is called.
    if (!freeGemsGrant)
        freeGemsGrant = [] {
            Log::Info("获得 100 钻石");
            PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + FreeGems);
        };
    Constant::instance().openVideo(freeGemsGrant);
}

void ShopManager::Init()
{
    if (inited)
        return;
    RegisterInstance(*this);
    // Init does not wait for the room, so the scene may still be loading when the shop is
    // otherwise ready.
    StartRoutine(LoadPreviewRoom());
    ItemsManager::Instance().Init();
    StuffManager::Instance().Init();
    PlayerAbilityManager::InitFields();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableAbilities();
    LoadBI();
    // Comes after the registry and the owned counts, because the draw picks from the one and skips
    // what the other lists.
    SalesManager::Instance().Init();
    inited = true;
}

void ShopManager::Enable()
{
    ShopOpeningEvent.Raise();
}

void ShopManager::Disable()
{
    ShopCloseningEvent.Raise();
}

Routine ShopManager::LoadPreviewRoom()
{
    // Additive loading keeps the current scene in place beside the preview room.
    std::shared_ptr<AsyncOperation> loading =
        GetService<SceneManager>().LoadSceneAsync("ShopRoom", LoadSceneMode::Additive);
    co_await loading->Wait();
}

void ShopManager::OnCreate()
{
    Init();
}

void ShopManager::OnDestroy()
{
    SingleInstance<ShopManager>::Unregister(*this);
}

// The item's currency alone selects the map, so switching an item between money and gems would
// leave its old count behind in the other map.
OrderedMap<int, int>& ShopManager::MapOf(const GameItem& item)
{
    return item.ShopVariables.gemPrice ? BoughtItemsGems : BoughtItemsCoins;
}

void ShopManager::EnsureLoaded()
{
    if (!loaded)
        LoadBI();
}

void ShopManager::ShowNotEnoughTip()
{
    Constant::instance().showTip(NotEnoughTip);
}

void ShopManager::WriteBalances()
{
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    // These are the values a payment touches: either balance, and the spending total for money
    // goods.
    for (PlayerInfoType type : {PlayerInfoType::Money, PlayerInfoType::Gems, PlayerInfoType::TotalSpentMoney})
        info.WriteInfoValue(type);
}
