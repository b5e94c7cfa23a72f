/*
 * Runs the shop's rules against a scene built by ShopTestKit: prices, buy gates, purchases,
 * exchanges, free grants and the stored owned counts. A test adds its items, calls Start, then
 * sets balances or counts and acts through ShopManager. Results are read twice where it matters,
 * from the managers in memory and from the store as a restarted game would find it. Tables of rows
 * drive the cases that differ just in numbers, and the purchase tests near the end kill a child
 * process to show what a save had already made durable.
 */
#include "game/economy/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/platform/FakeHost.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/ShopTestKit.h"
#include "game/ui/Constant.h"
#include "game/ui/HostBridgeTestKit.h"
#include "game/ui/RewardController.h"
#include "game/ui/RewardNode.h"

#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <string>
#include <vector>

class ShopManagerTest : public testing::Test
{
protected:
    // Rebuilds a saved array from its length key and one key per element, reading the disk text
    // and not the shop's maps, so a count that was changed in memory but never saved does not show
    // up. An element that cannot be read appears as -1 and makes the comparison fail.
    static std::vector<int> StoredArray(ShopTestKit& kit, const std::string& name)
    {
        auto read = [&kit](const std::string& key) {
            return TesselSerializier::JSONDeserialize<std::int32_t>(kit.OnDisk(key)).value_or(-1);
        };
        std::vector<int> values;
        // An unreadable length comes back as -1 and is raised to 0, so an array that was never
        // stored reads as empty.
        int length = std::max(read(BaseProfile::LengthKey(name)), 0);
        for (int i = 0; i < length; ++i)
            values.push_back(read(BaseProfile::ElementKey(name, static_cast<std::size_t>(i))));
        return values;
    }

    // Leaves ID 101 in the money map and ID 105 in the gem map, one of each, through Give so that
    // no balance is needed. The maps are static, so callers need no shop pointer afterwards.
    void OwnOneInEachMap()
    {
        GameItem& knife = kit.AddItem(101, ItemsTypes::Weapon, 0);
        GameItem& rpg = kit.AddItem(105, ItemsTypes::Weapon, 0, true);
        ShopManager& shop = kit.Start();
        shop.Give(&knife, false);
        shop.Give(&rpg, false);
    }

    // GoogleTest builds a new fixture for each test, so scene and store start anew. The
    // owned-count maps are static and outlive the kit; Start brings them in line with this kit's
    // store.
    ShopTestKit kit{"shop"};
};

// One sale: percent is what is taken off, so 1000 at 30 leaves 700, and 0 means no sale.
struct SalePriceCase
{
    const char* name;
    int price, percent, expected;
};

// Each row catches a rounding that is not down in integers: 25 at 30 % is 17.5, 15 at 30 % is 10.5.
const SalePriceCase SalePriceCases[] = {
    {"HalfRoundsDown", 25, 30, 17},
    {"AnotherHalf", 15, 30, 10},
    {"Exact", 1000, 30, 700},
    {"NotOnSale", 1000, 0, 1000},
};

// Joins the shared fixture with the row type, which gives TEST_P both the kit and GetParam.
class ShopSalePrice : public ShopManagerTest, public testing::WithParamInterface<SalePriceCase>
{
};

// Holds the shown price, the balance test and the charge to one number. For 25 at 30 % a balance
// of 17 is enough, 16 is not, and buying with 17 leaves 0; a charge rounded up to 18 would break
// the last step.
TEST_P(ShopSalePrice, IsShownComparedAndCharged)
{
    GameItem& item = kit.AddItem(100, ItemsTypes::Weapon, GetParam().price);
    ShopManager& shop = kit.Start();
    SalesManager::currentSales.Set(100, GetParam().percent);
    PlayerInfoManager::SetMoney(GetParam().expected);

    EXPECT_EQ(ShopManager::SalePrice(item), GetParam().expected);
    EXPECT_TRUE(shop.EnoughMoneyToBuyItem(item));
    PlayerInfoManager::SetMoney(GetParam().expected - 1);
    EXPECT_FALSE(shop.EnoughMoneyToBuyItem(item));
    // Puts back the exact price after the probe at one less, so that a balance of 0 after Buy
    // proves the charge equals the shown price.
    PlayerInfoManager::SetMoney(GetParam().expected);

    shop.Buy(&item);

    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_TRUE(ShopManager::BoughtAlredy(item));
}

// The row name ends the test's name, as in
// Table/ShopSalePrice.IsShownComparedAndCharged/HalfRoundsDown, so names must be unique within the
// table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ShopSalePrice, testing::ValuesIn(SalePriceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One buy gate. A maxAmount of 0 means no cap, which is why 900 owned is still buyable. The capped
// rows with an owned count all fit one sum, owned plus perStack staying below maxAmount: 6 + 3 = 9
// under 10 passes, 9 + 3 = 12 does not, and 2 + 1 = 3 under 3 does not.
struct BuyGateCase
{
    const char* name;
    int maxAmount, perStack;
    bool inGems;
    // Differs from 0, because an ID present in a map counts as owned whatever its number.
    int owned; // -1: not owned
    bool buyable;
};

// Counts are set in the item's own map, and a different count under the same ID in the other map,
// so a gate that reads the wrong map fails.
const BuyGateCase BuyGateCases[] = {
    {"SingleNotOwned", 1, 1, false, -1, true},    {"SingleOwned", 1, 1, false, 1, false},
    {"NoCapOwnedMany", 0, 30, false, 900, true},  {"GemsCapThreeAtZero", 3, 1, true, -1, true},
    {"GemsCapThreeAtOne", 3, 1, true, 1, true},   {"GemsCapThreeAtTwo", 3, 1, true, 2, false},
    {"StackOfThreeAtSix", 10, 3, false, 6, true}, {"StackOfThreeAtNine", 10, 3, false, 9, false},
};

class ShopBuyGate : public ShopManagerTest, public testing::WithParamInterface<BuyGateCase>
{
};

// Unlocking must give the same answer as buying, so both are checked on each row.
TEST_P(ShopBuyGate, FollowsTheCapAndTheStack)
{
    const BuyGateCase& row = GetParam();
    GameItem& item = kit.AddItem(300, ItemsTypes::Clothes, 10, row.inGems);
    item.ShopVariables.MaxAmount = row.maxAmount;
    item.ShopVariables.PerStackAmount = row.perStack;
    ShopManager& shop = kit.Start();
    // The counts go in after Start, since initialising the shop reloads both maps from the store
    // and would drop anything set earlier.
    if (row.owned >= 0)
        (row.inGems ? ShopManager::BoughtItemsGems : ShopManager::BoughtItemsCoins).Set(300, row.owned);
    (row.inGems ? ShopManager::BoughtItemsCoins : ShopManager::BoughtItemsGems).Set(300, 0);

    EXPECT_EQ(shop.ItemAvailableForBuy(item), row.buyable);
    EXPECT_EQ(shop.ItemAvailableForUnlock(item), row.buyable);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopBuyGate, testing::ValuesIn(BuyGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the stack rule through real purchases: the count goes 3, 6, 9, and a fourth stack would
// make 12, past the cap of 10. Three purchases at 1 leave 97 money, so it is not the balance that
// ends the loop.
TEST_F(ShopManagerTest, AStackOfThreeUnderTenStopsAtNine)
{
    GameItem& rounds = kit.AddItem(200, ItemsTypes::PatronContainer, 1);
    rounds.ShopVariables.MaxAmount = 10;
    rounds.ShopVariables.PerStackAmount = 3;
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(100);

    int purchases = 0;
    // The limit of 10 purchases ends the loop with a failed count, instead of a hang, if the gate
    // never closes.
    while (shop.ItemAvailableForBuy(rounds) && purchases < 10)
    {
        shop.Buy(&rounds);
        ++purchases;
    }

    EXPECT_EQ(purchases, 3);
    EXPECT_EQ(ShopManager::GetBIValue(200, false), 9);
}

// Checks each gate just below and at its threshold, changing one value between expectations. The
// VIP bonus runs the other way from the suit: it can be bought while the player's VIP level is
// under its value and is refused once the level reaches it.
TEST_F(ShopManagerTest, LevelAndVipGateOnlyWhatIsNotOwned)
{
    GameItem& car = kit.AddItem(800, ItemsTypes::Vehicle, 10);
    car.ShopVariables.playerLvl = 5;
    // Without a cap, owning the car does not close the gate by itself, so the later check sees the
    // effect of ownership on the level rule alone.
    car.ShopVariables.MaxAmount = 0;
    GameItem& suit = kit.AddItem(301, ItemsTypes::Clothes, 10);
    suit.ShopVariables.VipLvl = 2;
    auto& vip = kit.AddItem<GameItemBonus>(651, ItemsTypes::Bonus, 5, true);
    vip.BonusType = BonusTypes::VIP;
    vip.BonusValue = 3;
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetLevel(4);
    PlayerInfoManager::SetMoney(1000000);
    PlayerInfoManager::SetVipLevel(1);

    EXPECT_FALSE(shop.ItemAvailableForBuy(car)) << "level 4 of 5, whatever the balance";
    EXPECT_FALSE(shop.ItemAvailableForBuy(suit)) << "VIP 1 of 2";
    ShopManager::BoughtItemsCoins.Set(800, 1);
    EXPECT_TRUE(shop.ItemAvailableForBuy(car)) << "owned: the level no longer gates";
    PlayerInfoManager::SetVipLevel(2);
    EXPECT_TRUE(shop.ItemAvailableForBuy(suit));
    EXPECT_TRUE(shop.ItemAvailableForBuy(vip));
    PlayerInfoManager::SetVipLevel(3);
    EXPECT_FALSE(shop.ItemAvailableForBuy(vip)) << "a VIP bonus of 3 at VIP level 3";
}

// The edge is whether the payout still fits: at 1000 below the maximum the bag fills it exactly,
// at 999 below it would go over by 1.
TEST_F(ShopManagerTest, AMoneyBonusIsRefusedPastTheLargestMoney)
{
    auto& bag = kit.AddItem<GameItemBonus>(650, ItemsTypes::Bonus, 5, true);
    bag.BonusType = BonusTypes::Money;
    bag.BonusValue = 1000;
    bag.ShopVariables.MaxAmount = 0;
    ShopManager& shop = kit.Start();

    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 1000);
    EXPECT_TRUE(shop.ItemAvailableForBuy(bag));
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 999);
    EXPECT_FALSE(shop.ItemAvailableForBuy(bag));
}

// Contrasts an uncapped stack, where two gifts of 30 add up to 60, with a single item, where the
// second gift must change neither count, money nor disk.
TEST_F(ShopManagerTest, GivingStacksAndAnOwnedSingleItemGetsNothing)
{
    GameItem& rounds = kit.AddItem(200, ItemsTypes::PatronContainer, 1);
    rounds.ShopVariables.MaxAmount = 0;
    rounds.ShopVariables.PerStackAmount = 30;
    auto& bag = kit.AddItem<GameItemBonus>(650, ItemsTypes::Bonus, 5, true);
    bag.BonusType = BonusTypes::Money;
    bag.BonusValue = 2000;
    bag.ShopVariables.InstantEquip = true;
    ShopManager& shop = kit.Start();

    shop.Give(&rounds, false);
    shop.Give(&rounds, false);
    shop.Give(&bag, false);
    ASSERT_EQ(PlayerInfoManager::Money(), 2000) << "an instant-equip bonus pays out when given";
    // Taken after the first payout, so the comparison below covers the second gift alone.
    std::string saved = kit.store.OnDisk()->SerializedText();
    shop.Give(&bag, false);

    EXPECT_EQ(ShopManager::GetBIValue(200, false), 60);
    EXPECT_EQ(ShopManager::GetBIValue(650, true), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), 2000) << "no second payout";
    EXPECT_EQ(kit.store.OnDisk()->SerializedText(), saved) << "no save";
}

// Spending is booked as a negative amount, so a purchase of 500 takes the total from 0 to -500
// while the balance falls from 800 to 300. Both must be on disk without a separate save call.
TEST_F(ShopManagerTest, AMoneyPurchaseMovesTheSpentTotalDownAndReachesTheDisk)
{
    GameItem& knife = kit.AddItem(101, ItemsTypes::Weapon, 500);
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(800);

    shop.Buy(&knife);

    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -500);
    EXPECT_EQ(kit.OnDisk("TotalSpentMoneyPlayerInfo"), TesselSerializier::JSONSerialize(-500));
    EXPECT_EQ(kit.OnDisk("MoneyPlayerInfo"), TesselSerializier::JSONSerialize(300))
        << "a fall, written at once";
}

// A gem price of 40 takes 50 gems to 10 and leaves money and the spent total alone. The count goes
// under the gem map, and asking the money map for the same ID gives 0.
TEST_F(ShopManagerTest, AGemPurchaseTakesGemsOnly)
{
    GameItem& rpg = kit.AddItem(105, ItemsTypes::Weapon, 40, true);
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(100);
    PlayerInfoManager::SetGems(50);

    shop.Buy(&rpg);

    EXPECT_EQ(PlayerInfoManager::Gems(), 10);
    EXPECT_EQ(PlayerInfoManager::Money(), 100);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 0);
    EXPECT_EQ(ShopManager::GetBIValue(105, true), 1);
    EXPECT_EQ(ShopManager::GetBIValue(105, false), 0);
    EXPECT_EQ(kit.OnDisk("GemsPlayerInfo"), TesselSerializier::JSONSerialize(10));
}

// One opening of the exchange panel: the player's gems, whether the host answers that videos are
// available, and whether the not-enough tip is expected.
struct ExchangeCase
{
    const char* name;
    int gems;
    bool videos;
    bool tip;
};

// 1250 to pay with 300 money: 10 gems for 1000 money. Gems that cover it still only get the tip.
const ExchangeCase ExchangeCases[] = {
    {"GemsCoverIt", 10, true, true},
    {"TooFewGemsWithVideos", 9, true, false},
    {"TooFewGemsWithoutVideos", 9, false, true},
};

class ShopExchange : public ShopManagerTest, public testing::WithParamInterface<ExchangeCase>
{
};

// The lack is 1250 - 300 = 950; at 100 money a gem, 9 gems would bring 900, so the offer rounds up
// to 10 gems for 1000. Opening the panel just works out the offer: balances and ownership must
// stay as they were.
TEST_P(ShopExchange, OffersTheGemsOrTheTip)
{
    FakeHost host;
    HostActivity::SetCurrent(&host);
    GameObject& node = kit.runner.GetScene().CreateGameObject(DefaultHostCallbackObject);
    node.AddComponent<RewardNode>();
    HostBridgeTestKit::SetPlatform(node.AddComponent<Constant>(), HostPlatform::Phone);
    host.SetAnswer("getReward", GetParam().videos);
    GameItem& car = kit.AddItem(800, ItemsTypes::Vehicle, 1250);
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(300);
    PlayerInfoManager::SetGems(GetParam().gems);
    shop.SetCurrentItem(&car);

    shop.OpenExchangePanel();

    EXPECT_EQ(shop.ExchangeGems(), 10);
    EXPECT_EQ(shop.ExchangeMoney(), 1000);
    // Exactly one tip counts, so a tip shown twice fails the rows that expect one.
    bool tipped = std::count(host.Calls().begin(), host.Calls().end(), "showTip(当前金币或钻石不足！)") == 1;
    EXPECT_EQ(tipped, GetParam().tip);
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    EXPECT_EQ(PlayerInfoManager::Gems(), GetParam().gems);
    EXPECT_FALSE(ShopManager::BoughtAlredy(car));
    // The host is a local of this test, so the static pointer to it must be cleared before it goes
    // out of scope. The checks above are EXPECT and not ASSERT, so a failure still reaches this
    // line.
    HostActivity::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopExchange, testing::ValuesIn(ExchangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The balances after the exchange are 25 - 10 = 15 gems and 300 + 1000 - 1250 = 50 money, with the
// car owned. The exchange item has price 0 and no bonus value set here, so the amounts come from
// the offer.
TEST_F(ShopManagerTest, AnExchangeBooksTheGemsTheMoneyAndThePurchaseInOneSave)
{
    GameItem& car = kit.AddItem(800, ItemsTypes::Vehicle, 1250);
    auto& exchange = kit.AddItem<GameItemBonus>(699, ItemsTypes::Bonus, 0, true);
    exchange.BonusType = BonusTypes::Money;
    exchange.ShopVariables.InstantEquip = true;
    exchange.ShopVariables.MaxAmount = 0;
    ShopManager& shop = kit.Start();
    shop.ExchangeItem = &exchange;
    PlayerInfoManager::SetMoney(300);
    PlayerInfoManager::SetGems(25);
    shop.SetCurrentItem(&car);
    // Must come before Exchange, because it stores the offer that Exchange books; until then both
    // amounts are 0.
    shop.OpenExchangePanel();

    // The statement runs in a child process that SIGKILL ends with no destructors or exit
    // handlers, so nothing can be saved late. The parent's memory is untouched, and what it reads
    // next is what the child had put on disk.
    EXPECT_EXIT(
        {
            shop.Exchange();
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(kit.OnDisk("GemsPlayerInfo"), TesselSerializier::JSONSerialize(15));
    EXPECT_EQ(kit.OnDisk("MoneyPlayerInfo"), TesselSerializier::JSONSerialize(50));
    EXPECT_EQ(StoredArray(kit, "BoughtItemsKeys"), (std::vector<int>{800}));
}

// Presses both free buttons with videos available, then the money button without them; the balance
// must grow by the grants in the first part and stay at 1000 in the second.
TEST_F(ShopManagerTest, FreeMoneyAndGemsFromAVideoOrTheShopsOwnPanels)
{
    HostActivity::SetCurrent(nullptr); // the desktop: a video counts as watched at once
    GameObject& node = kit.runner.GetScene().CreateGameObject(DefaultHostCallbackObject);
    node.AddComponent<RewardNode>();
    HostBridgeTestKit::SetPlatform(node.AddComponent<Constant>(), HostPlatform::Desktop);
    RewardController& rewards = node.AddComponent<RewardController>();
    ShopManager& shop = kit.Start();
    kit.runner.Step();
    ASSERT_TRUE(rewards.isReward);
    LogCapture log;

    shop.OnFreeMoneyBtnClick();
    shop.OnFreeGemsBtnClick();
    // The balances are checked after further frames, not straight after the clicks, to give the
    // reward's answer time to come back through the scene.
    kit.runner.Step(3, HeadlessRunner::DefaultDelta);

    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_EQ(PlayerInfoManager::Gems(), 100);
    EXPECT_TRUE(log.Contains("获得 1000 金钱"));
    EXPECT_TRUE(log.Contains("获得 100 钻石"));

    rewards.isReward = false;
    shop.OnFreeMoneyBtnClick();
    kit.runner.Step(3, HeadlessRunner::DefaultDelta);
    EXPECT_EQ(PlayerInfoManager::Money(), 1000) << "without videos the money category opens instead";
}

// The arrays go straight into the profile and Start is never called, so the counts must be loaded
// by the lookup itself. ID 500 is stored under gems, and the money lookup must not find it.
TEST_F(ShopManagerTest, CountsAskedForBeforeTheShopStartsAreTheStoredOnes)
{
    BaseProfile::StoreArray(std::vector<std::int32_t>{200, 300}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<std::int32_t>{90, 1}, "BoughtItemsValues");
    BaseProfile::StoreArray(std::vector<std::int32_t>{500}, "GemsBoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<std::int32_t>{1}, "GemsBoughtItemsValues");

    EXPECT_EQ(ShopManager::GetBIValue(200, false), 90);
    EXPECT_EQ(ShopManager::GetBIValue(500, true), 1);
    EXPECT_EQ(ShopManager::GetBIValue(500, false), 0);
}

// Reloading after the reset shows that the stored arrays were cleared too; clearing just the maps
// would bring both items back here.
TEST_F(ShopManagerTest, TheResetThenAReloadLeavesBothMapsEmpty)
{
    OwnOneInEachMap();

    ShopManager::ClearBI(false);
    ShopManager::LoadBI();

    EXPECT_TRUE(ShopManager::BoughtItemsCoins.Empty());
    EXPECT_TRUE(ShopManager::BoughtItemsGems.Empty());
}

// The counterpart without a reload: SetBIValue saves what is in memory, so a map left uncleared
// would write ID 101 back beside 200.
TEST_F(ShopManagerTest, TheResetStaysResetAfterTheNextSave)
{
    OwnOneInEachMap();

    ShopManager::ClearBI(false);
    ShopManager::SetBIValue(200, 30);

    EXPECT_EQ(StoredArray(kit, "BoughtItemsKeys"), (std::vector<int>{200}));
    EXPECT_EQ(StoredArray(kit, "BoughtItemsValues"), (std::vector<int>{30}));
    EXPECT_TRUE(StoredArray(kit, "GemsBoughtItemsKeys").empty());
}

// Keys and values pair up by position: 200 with 90, 300 with 1, and 301 has no value, so it is
// dropped rather than given a made-up count.
TEST_F(ShopManagerTest, TornArraysLoadThePairsBothHoldWithOneLogLine)
{
    BaseProfile::StoreArray(std::vector<std::int32_t>{200, 300, 301}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<std::int32_t>{90, 1}, "BoughtItemsValues");
    LogCapture log;

    ShopManager::LoadBI();

    EXPECT_EQ(ShopManager::BoughtItemsCoins.Size(), 2u);
    EXPECT_EQ(ShopManager::GetBIValue(300, false), 1);
    EXPECT_FALSE(ShopManager::BoughtItemsCoins.Contains(301));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Loading drops the unpaired 301, and the purchase then saves both arrays at length 3, with 101
// taking the place of the stale key.
TEST_F(ShopManagerTest, APurchaseLeavesMatchingArraysOnDisk)
{
    BaseProfile::StoreArray(std::vector<std::int32_t>{200, 300, 301}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<std::int32_t>{90, 1}, "BoughtItemsValues");
    GameItem& knife = kit.AddItem(101, ItemsTypes::Weapon, 0);
    ShopManager& shop = kit.Start();

    shop.Buy(&knife);

    EXPECT_EQ(StoredArray(kit, "BoughtItemsKeys"), (std::vector<int>{200, 300, 101}));
    EXPECT_EQ(StoredArray(kit, "BoughtItemsValues"), (std::vector<int>{90, 1, 1}));
}

// A power-up whose grant is the last step of a purchase before its save.
class KilledAtGrant : public GameItemPowerUp
{
public:
    // The base grant runs first, so the process dies with the power-up already applied in memory
    // but the purchase not yet saved.
    void OnBuy() override
    {
        GameItemPowerUp::OnBuy();
        std::raise(SIGKILL);
    }
};

// Compares the whole store and not single keys, so that any part of the purchase written early,
// whether price, count or power-up, shows as a difference.
TEST_F(ShopManagerTest, AGameKilledDuringAPurchaseKeepsNeitherTheItemNorThePrice)
{
    KilledAtGrant& shield = kit.AddItem<KilledAtGrant>(701, ItemsTypes::PowerUp, 500);
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(800);
    // Puts the balance of 800 on disk first, so the snapshot is a settled state for the killed
    // purchase to be compared with.
    PlayerInfoManager::Instance().SaveAllInfoValues();
    std::string before = kit.store.OnDisk()->SerializedText();

    EXPECT_EXIT(shop.Buy(&shield), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(kit.store.OnDisk()->SerializedText(), before);
}

// Here the kill comes as soon as Buy returns, so nothing but its own save can have stored the
// result: the count, the balance of 800 - 500 = 300 and the power-up's own two keys.
TEST_F(ShopManagerTest, AGameKilledRightAfterAPurchaseFindsItWhole)
{
    auto& boost = kit.AddItem<GameItemPowerUp>(700, ItemsTypes::PowerUp, 500);
    ShopManager& shop = kit.Start();
    PlayerInfoManager::SetMoney(800);

    EXPECT_EXIT(
        {
            shop.Buy(&boost);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(StoredArray(kit, "BoughtItemsKeys"), (std::vector<int>{700}));
    EXPECT_EQ(StoredArray(kit, "BoughtItemsValues"), (std::vector<int>{1}));
    EXPECT_EQ(kit.OnDisk("MoneyPlayerInfo"), TesselSerializier::JSONSerialize(300));
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(60));
    EXPECT_FALSE(kit.OnDisk("cdStart700").empty());
}
