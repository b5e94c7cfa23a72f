/*
 * Drives a power-up through a real shop: the test kit owns the scene, the shop and the store, and
 * Boost adds the item that kit.Start then finds. Tests give or store units, equip to toggle the
 * effect, step frames to spend time, and compare the object's timers with the values on disk. The
 * two may differ between save points, so several checks look at both.
 */
#include "game/economy/GameItemPowerUp.h"

#include "engine/core/Clock.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/ShopTestKit.h"
#include "game/economy/TimeManager.h"
#include "game/ui/UIGame.h"

#include <gtest/gtest.h>

#include <algorithm>

class GameItemPowerUpTest : public testing::Test
{
protected:
    // Call it before kit.Start. A new record has MaxAmount 1; 0 lets the two grants below both
    // count.
    GameItemPowerUp& Boost(int duration = 60)
    {
        auto& boost = kit.AddItem<GameItemPowerUp>(700, ItemsTypes::PowerUp, 500);
        boost.Duration = duration;
        boost.ShopVariables.MaxAmount = 0;
        return boost;
    }

    static bool Listed(const GameItemPowerUp& powerUp)
    {
        // Ref takes a non-const pointer, hence the cast; nothing is changed through it. Comparing
        // with 1 also fails on a double entry.
        return std::count(StuffManager::ActivePowerUps.begin(), StuffManager::ActivePowerUps.end(),
                          Ref<GameItemPowerUp>(const_cast<GameItemPowerUp*>(&powerUp))) == 1;
    }

    ShopTestKit kit{"powerup"};
};

TEST_F(GameItemPowerUpTest, TwoGrantsAreWorthTwiceTheTimeAndNeverStartOnCooldown)
{
    GameItemPowerUp& boost = Boost();
    ShopManager& shop = kit.Start();

    shop.Give(&boost, false);
    shop.Give(&boost, false);

    // Two units at 60 seconds each.
    EXPECT_EQ(boost.RemainingDuration(), 120);
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(120));
    EXPECT_FALSE(TimeManager::OnCoolDown(boost.cdStartTime, boost.Cooldawn));
    EXPECT_TRUE(shop.ItemAvailableForEquip(boost));
}

TEST_F(GameItemPowerUpTest, AnOwnedPowerUpWithoutKeysReadsAsJustGiven)
{
    GameItemPowerUp& boost = Boost();
    // Writing the count directly bypasses Give, so OnBuy never runs and UpdateItem has to supply
    // the timers: 3 * 60 = 180.
    ShopManager::SetBIValue(700, 3); // owned, but its timers were never stored
    ShopManager& shop = kit.Start();

    boost.UpdateItem();

    EXPECT_TRUE(shop.ItemAvailableForEquip(boost));
    EXPECT_FALSE(TimeManager::OnCoolDown(boost.cdStartTime, boost.Cooldawn));
    EXPECT_LE(boost.RemainingCooldawn(), 0);
    EXPECT_EQ(boost.RemainingDuration(), 180);
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(180));
    EXPECT_EQ(kit.OnDisk("cdStart700"), TesselSerializier::JSONSerialize(boost.cdStartTime));
}

TEST_F(GameItemPowerUpTest, EquippingTogglesItAndSwitchingOffStartsTheCooldown)
{
    GameItemPowerUp& boost = Boost();
    ShopManager& shop = kit.Start();
    shop.Give(&boost, false);

    shop.Equip(&boost);
    ASSERT_TRUE(boost.isActive());
    EXPECT_TRUE(Listed(boost));
    // Twenty frames of half a second spend 10 of the 60 seconds, leaving 50.
    kit.runner.Step(20, 0.5f);
    shop.Equip(&boost);

    EXPECT_FALSE(boost.isActive());
    EXPECT_FALSE(Listed(boost));
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(50));
    // No frame runs between switching off and this check, so the clock still reads the time that
    // was stored.
    EXPECT_EQ(kit.OnDisk("cdStart700"), TesselSerializier::JSONSerialize(TimeManager::Now()));
    EXPECT_TRUE(boost.CanBeEquiped()) << "time is left";
}

TEST_F(GameItemPowerUpTest, ItsTimeRunsOutWithGameTimeAndItSwitchesItselfOff)
{
    GameItemPowerUp& boost = Boost();
    UIGame& hud = kit.runner.GetScene().CreateGameObject("UI").AddComponent<UIGame>();
    ShopManager& shop = kit.Start();
    shop.Give(&boost, false);
    shop.Equip(&boost);

    // 59.5 seconds are spent. The exact 0.5 left keeps the effect on although the whole-second
    // reading is already 0.
    kit.runner.Step(119, 0.5f);
    ASSERT_TRUE(boost.isActive());
    EXPECT_EQ(boost.RemainingDuration(), 0) << "half a second left is no whole second";
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(60)) << "not before a save point";
    // Pausing is a save point: the truncated 0 replaces the 60 stored by the grant. The time scale
    // is then set back to 1, since the effect spends scaled time.
    hud.Pause();
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(0));
    kit.runner.SetTimeScale(1.0f);

    kit.runner.Step(0.5f);

    EXPECT_FALSE(boost.isActive());
    EXPECT_FALSE(Listed(boost));
    EXPECT_FALSE(boost.CanBeEquiped()) << "on cooldown with no time left";
    // 600 seconds is the default Cooldawn, so the wait is just over and UpdateItem refills the
    // time.
    kit.runner.GetClock().AdvanceSeconds(600);
    boost.UpdateItem();
    EXPECT_TRUE(boost.CanBeEquiped());
    EXPECT_EQ(boost.RemainingDuration(), 60) << "refilled after the cooldown";
}

TEST_F(GameItemPowerUpTest, WithoutCooldownItCanAlwaysBeEquipped)
{
    GameItemPowerUp& boost = Boost();
    boost.OffCD = true;
    ShopManager& shop = kit.Start();
    shop.Give(&boost, false);
    shop.Equip(&boost);
    // 60.5 seconds outlast the 60 granted, so no time is left and only OffCD can make the last
    // check true.
    kit.runner.Step(121, 0.5f);

    EXPECT_FALSE(boost.isActive());
    EXPECT_TRUE(boost.CanBeEquiped());
}
