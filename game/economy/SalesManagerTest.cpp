/*
 * Tests the daily draw against a test kit whose clock is set by hand. Goods must be added before
 * Start, because the draw happens during it. Restart then clears the static map and adds a second
 * manager over the same store, so the sales seen afterwards come from the store or from a new
 * draw. Between the two, the tests move the clock within a day or past midnight, or mark an item
 * as bought.
 */
#include "game/economy/SalesManager.h"

#include "engine/core/Clock.h"
#include "engine/math/Random.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/ShopTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

class SalesManagerTest : public testing::Test
{
protected:
    // Six goods; a test may spoil some of them.
    void AddGoods()
    {
        // The six others cost 10100 to 10600 in money, so the price rule excludes none of them.
        kit.AddItem(1, ItemsTypes::Weapon, 100, false, "First"); // never drawn: the registry's first
        for (int id = 101; id <= 106; ++id)
            kit.AddItem(id, ItemsTypes::Weapon, 100 * id);
    }

    SalesManager& Start()
    {
        // Seeded before the kit starts, since starting it already draws; the fixed seed makes the
        // draw repeatable.
        Random::Global().SetSeed(7);
        kit.Start(2);
        return SalesManager::Instance();
    }

    // The game quits and starts again in the same store.
    void Restart()
    {
        // Without this the old map would still be in memory and the checks could pass with nothing
        // read from the store.
        SalesManager::currentSales.Clear();
        GameObject& again = kit.runner.GetScene().CreateGameObject("SalesAgain");
        // A new component is needed because the first one is already initialised and its Init
        // would return at once.
        SalesManager& sales = again.AddComponent<SalesManager>();
        sales.Init();
        restarted = &sales;
    }

    ShopTestKit kit{"sales"};
    SalesManager* restarted = nullptr;
};

TEST_F(SalesManagerTest, TheFirstRunDrawsTwoAndTheSameDayKeepsThem)
{
    AddGoods();
    kit.runner.GetClock().SetLocalNow(DateTime{2026, 12, 30, 9, 0, 0});
    Start();
    OrderedMap<int, int> first = SalesManager::currentSales;
    ASSERT_EQ(first.Size(), 2u);
    for (const auto& [id, percent] : first)
    {
        EXPECT_NE(id, 1) << "the registry's first item";
        EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30) << percent;
    }
    // What is stored is the local midnight of the draw's day, not the 09:00 at which it was made.
    EXPECT_EQ(kit.OnDisk("SalesUpdateTime"),
              TesselSerializier::JSONSerialize(kit.runner.GetClock().TodayLocalMidnightUtcTicks()));

    // One minute before midnight, still the same local day.
    kit.runner.GetClock().SetLocalNow(DateTime{2026, 12, 30, 23, 59, 0});
    // With another seed a new draw would probably differ, so equal sales point to the stored map.
    Random::Global().SetSeed(99);
    Restart();

    EXPECT_EQ(SalesManager::currentSales.Size(), 2u);
    for (const auto& [id, percent] : first)
        EXPECT_EQ(SalesManager::GetSale(id), static_cast<float>(percent)) << id;
}

TEST_F(SalesManagerTest, TheNextLocalDayRedrawsWithoutWhatWasBought)
{
    AddGoods();
    for (int id : {101, 102, 103})
        kit.itemsRoot.GetTransform().Find("Item" + std::to_string(id))->GetGameObject().SetActive(false);
    kit.runner.GetClock().SetLocalNow(DateTime{2026, 12, 30, 9, 0, 0});
    Start();
    ASSERT_EQ(SalesManager::currentSales.Size(), 2u);
    int bought = SalesManager::currentSales.At(0).first;
    // Ownership makes the item fail the eligibility check at the next draw.
    ShopManager::Instance().Give(ItemsManager::Instance().GetItem(bought), false);

    // One second past midnight is enough: calendar days are compared, not 24 hours since the last
    // draw.
    kit.runner.GetClock().SetLocalNow(DateTime{2026, 12, 31, 0, 0, 1});
    Restart();

    EXPECT_EQ(SalesManager::currentSales.Size(), 2u);
    EXPECT_FALSE(SalesManager::currentSales.Contains(bought));
    EXPECT_EQ(restarted->lastSalesUpdateTime, kit.runner.GetClock().TodayLocalMidnightUtcTicks());
}

TEST_F(SalesManagerTest, OnlyMoneyGoodsOnShowAreDrawn)
{
    kit.AddItem(1, ItemsTypes::Weapon, 100, false, "First");
    // Each item from here to 103 breaks one eligibility rule; only 104 meets them all.
    kit.AddItem(101, ItemsTypes::Weapon, 50, true); // in gems
    kit.AddItem(2, ItemsTypes::None, 100).ShopVariables.isDivision = true;
    kit.AddItem(102, ItemsTypes::Weapon, 100).ShopVariables.HideInShop = true;
    kit.AddItem(103, ItemsTypes::Weapon, 0); // given, not sold
    kit.AddItem(104, ItemsTypes::Weapon, 100);

    // Repeated over twenty dates because a wrongly admitted item could be missed by a single
    // random draw; each new date forces another one.
    for (int day = 1; day <= 20; ++day)
    {
        kit.runner.GetClock().SetLocalNow(DateTime{2027, 1, day, 12, 0, 0});
        if (day == 1)
            Start();
        else
            Restart();
        EXPECT_EQ(SalesManager::currentSales.Size(), 1u) << "one eligible good, one sale";
        EXPECT_TRUE(SalesManager::currentSales.Contains(104)) << "day " << day;
    }
}

TEST_F(SalesManagerTest, NothingEligibleMeansNoSalesAndAnEmptyBadge)
{
    kit.AddItem(1, ItemsTypes::Weapon, 100, false, "First");
    kit.AddItem(101, ItemsTypes::Weapon, 50, true);
    SalesManager& sales = Start();
    sales.SalesSprites = {"UI/Sale10", "UI/Sale20", "UI/Sale30"};

    EXPECT_TRUE(SalesManager::currentSales.Empty());
    // Starts non-empty to show that GetSale clears it for an item without a sale.
    std::string badge = "stale";
    EXPECT_EQ(sales.GetSale(1, badge), 0);
    EXPECT_EQ(badge, "");
    // Entered by hand, as a gem item is not drawn; the lookup itself asks only the map.
    SalesManager::currentSales.Set(101, 20);
    EXPECT_EQ(sales.GetSale(101, badge), 20);
    EXPECT_EQ(badge, "UI/Sale20");
}

TEST_F(SalesManagerTest, ADamagedDrawIsLoggedAndTheDayHasNoSales)
{
    AddGoods();
    kit.runner.GetClock().SetLocalNow(DateTime{2026, 12, 30, 9, 0, 0});
    // Storing today as the last draw's day sends the start down the reading path; otherwise a new
    // draw would replace the damaged value before it was read.
    BaseProfile::StoreValue(kit.runner.GetClock().TodayLocalMidnightUtcTicks(), "SalesUpdateTime");
    // The stored object names a loadout as its type, where a map of sales is expected.
    kit.store.Live().SetString(BaseProfile::FullKey("CurrentSales"), R"({"$type": "Game.Shop.Loadout"})");
    LogCapture log;

    Start();

    EXPECT_TRUE(SalesManager::currentSales.Empty());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

// Three hours east of UTC: the day of the draw is the local one, stored as its midnight in UTC.
TEST_F(SalesManagerTest, TheDayOfTheDrawIsTheLocalOne)
{
    AddGoods();
    ManualClock& clock = kit.runner.GetClock();
    clock.SetLocalOffset(3 * 3600 * TicksPerSecond);
    clock.SetLocalNow(DateTime{2026, 12, 31, 0, 30, 0}); // still the 30th in UTC
    Start();
    OrderedMap<int, int> first = SalesManager::currentSales;

    // Local midnight of the 31st, less three hours, is 21:00 UTC on the 30th.
    EXPECT_EQ(kit.OnDisk("SalesUpdateTime"),
              TesselSerializier::JSONSerialize(DateTime{2026, 12, 30, 21, 0, 0}.ToTicks()));
    // This is 20:59 UTC on the 31st, so the UTC date has changed since the draw while the local
    // date has not.
    clock.SetLocalNow(DateTime{2026, 12, 31, 23, 59, 0});
    Restart();
    EXPECT_EQ(SalesManager::currentSales.Size(), first.Size());
    EXPECT_EQ(SalesManager::currentSales.At(0), first.At(0)) << "the same local day";
}
