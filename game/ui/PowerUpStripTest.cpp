/*
 * Drives the power-up strip through a real shop and checks its entries frame by frame. Each test
 * adds power-ups to the kit, switches them on through the shop, steps time and then reads the
 * strip, its entries or the tooltip. The strip lists and drops entries at its periodic check and
 * not at the moment of a switch, so the tests step past a check or call it themselves.
 */
#include "game/ui/PowerUpTimeStatusPanel.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/PoolManager.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/ShopTestKit.h"
#include "game/ui/PowerUpTimeStatusItem.h"
#include "game/ui/UIDescriptor.h"
#include "game/ui/UIGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The shipped strip, entry and tooltip over a shop, with power-ups the test switches on.
class PowerUpStripTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The strip takes its entries from the PoolManager instance and a tap reaches the
        // UIDescriptor instance, so both must exist before any entry is listed.
        kit.runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        descriptor = Instantiate(Templates::Find("ItemDescriptor"))->GetComponent<UIDescriptor>();
        strip = Instantiate(Templates::Find("PowerUpStrip"))->GetComponent<PowerUpTimeStatusPanel>();
        ASSERT_NE(descriptor, nullptr);
        ASSERT_NE(strip, nullptr);
    }

    // Adds a power-up of the given length in seconds to the kit; offCD makes it one that the strip
    // passes over.
    GameItemPowerUp& PowerUp(int id, int duration, bool offCD = false)
    {
        auto& powerUp = kit.AddItem<GameItemPowerUp>(id, ItemsTypes::PowerUp, 500);
        powerUp.Duration = duration;
        powerUp.OffCD = offCD;
        powerUp.ShopVariables.Description = "Double damage";
        return powerUp;
    }

    // Given and switched on through the shop, as the player would.
    void SwitchOn(const std::vector<GameItemPowerUp*>& powerUps)
    {
        // The shop starts at the first call, after the test has added its items with PowerUp.
        if (!kit.shop)
            kit.Start();
        for (GameItemPowerUp* powerUp : powerUps)
        {
            kit.shop->Give(powerUp, false);
            kit.shop->Equip(powerUp);
        }
    }

    // Frames of a quarter second until the power-up's entry counts that many seconds.
    void StepUntil(const PowerUpTimeStatusItem& entry, float seconds)
    {
        // Follows the entry's own countdown, which can stop up to a frame below the value asked
        // for: with quarter-second frames, 59.9 stops at 59.75.
        while (entry.GetRemainingTime() > seconds)
            kit.runner.Step(0.25f);
    }

    std::string TextOf(const PowerUpTimeStatusItem& entry) const { return entry.TimerText.Get()->GetText(); }

    ShopTestKit kit{"strip"};
    UIDescriptor* descriptor = nullptr;
    PowerUpTimeStatusPanel* strip = nullptr;
};

TEST_F(PowerUpStripTest, MinutesThenTwoDigitSecondsAndAGaugeThatFillsAsTimeRunsOut)
{
    GameItemPowerUp& boost = PowerUp(700, 75);
    SwitchOn({&boost});
    kit.runner.Step(0.25f);
    PowerUpTimeStatusItem* entry = strip->EntryOf(boost);
    ASSERT_NE(entry, nullptr);

    EXPECT_EQ(TextOf(*entry), "1m");
    // At most a quarter second of 75 has gone, a fill of about 0.003, which the tolerance takes as
    // empty.
    EXPECT_NEAR(entry->Filler.Get()->GetFillAmount(), 0.0f, 0.01f);
    // A marker text shows whether the next frame writes: the entry compares minutes with its own
    // record and not with the text on screen.
    entry->TimerText.Get()->SetText("unchanged");
    kit.runner.Step(0.25f);
    EXPECT_EQ(TextOf(*entry), "unchanged") << "the minute did not change, so the text is not rewritten";

    StepUntil(*entry, 59.9f);
    EXPECT_EQ(TextOf(*entry), "59");
    StepUntil(*entry, 58.9f);
    EXPECT_EQ(TextOf(*entry), "58");
    // Half of the 75 seconds is 37.5, so the gauge stands at 1 - 37.5 / 75 = 0.5.
    StepUntil(*entry, 37.5f);
    EXPECT_NEAR(entry->Filler.Get()->GetFillAmount(), 0.5f, 0.01f);
    StepUntil(*entry, 7.9f);
    EXPECT_EQ(TextOf(*entry), "07");
}

TEST_F(PowerUpStripTest, APowerUpRunsOutSavedAtAPauseAndLeavesTheStripAtTheNextCheck)
{
    UIGame& hud = kit.runner.GetScene().CreateGameObject("UI").AddComponent<UIGame>();
    GameItemPowerUp& boost = PowerUp(700, 60);
    SwitchOn({&boost});
    // 119 half-second frames make 59.5 s. Half a second of the 60 is left, which the whole-second
    // count already gives as 0.
    kit.runner.Step(119, 0.5f);
    ASSERT_NE(strip->EntryOf(boost), nullptr);
    EXPECT_EQ(boost.RemainingDuration(), 0);
    hud.Pause();
    EXPECT_EQ(kit.OnDisk("duration700"), TesselSerializier::JSONSerialize(0));
    // Time must run again after the pause for the last half second to pass.
    kit.runner.SetTimeScale(1.0f);

    kit.runner.Step(0.5f);
    ASSERT_FALSE(boost.isActive());
    EXPECT_FALSE(boost.CanBeEquiped()) << "on cooldown";
    // Two more seconds span a whole check period, so the strip has looked at least once since the
    // power-up ended.
    kit.runner.Step(2, 1.0f);

    EXPECT_EQ(strip->EntryOf(boost), nullptr);
    EXPECT_TRUE(strip->GetTrackedPowerUps().empty());
    EXPECT_FALSE(strip->GetComponent<UIImage>()->IsEnabled()) << "an empty strip hides";
}

TEST_F(PowerUpStripTest, TwoEndingTogetherLeaveAtOneCheck)
{
    GameItemPowerUp& first = PowerUp(700, 10);
    GameItemPowerUp& second = PowerUp(701, 10);
    SwitchOn({&first, &second});
    kit.runner.Step(0.5f);
    ASSERT_EQ(strip->GetTrackedPowerUps().size(), 2u);
    // The objects are taken now because EntryOf returns null once the strip has dropped the
    // entries.
    GameObject& firstEntry = strip->EntryOf(first)->GetGameObject();
    GameObject& secondEntry = strip->EntryOf(second)->GetGameObject();

    kit.runner.Step(20, 0.5f); // both run out at 10 s; the check after that takes both entries
    ASSERT_FALSE(first.isActive());
    ASSERT_FALSE(second.isActive());

    EXPECT_TRUE(strip->GetTrackedPowerUps().empty());
    EXPECT_FALSE(firstEntry.IsActiveSelf()) << "back in its pool";
    EXPECT_FALSE(secondEntry.IsActiveSelf());
}

TEST_F(PowerUpStripTest, ACapOfThreeShowsThreeOfFiveAndPowerUpsWithoutCooldownNever)
{
    strip->MaxShowedItemsCount = 3;
    // Switched on ahead of the five others, it would take the first of the three places if the
    // strip did not skip it.
    GameItemPowerUp& free = PowerUp(700, 60, true);
    std::vector<GameItemPowerUp*> powerUps{&free};
    for (int id = 701; id <= 705; ++id)
        powerUps.push_back(&PowerUp(id, 60));
    SwitchOn(powerUps);

    kit.runner.Step(0.5f);

    ASSERT_EQ(strip->GetTrackedPowerUps().size(), 3u);
    EXPECT_EQ(strip->EntryOf(free), nullptr);
    EXPECT_NE(strip->EntryOf(*powerUps[1]), nullptr) << "the first switched on come first";
    // Three entries plus the additional 0.5 give the ratio 3.5.
    EXPECT_NEAR(strip->Fitter.Get()->GetAspectRatio(), 3.5f, 1e-5f);
}

TEST_F(PowerUpStripTest, ATapDescribesItForThreeRealSecondsEvenWhilePaused)
{
    GameItemPowerUp& boost = PowerUp(700, 75);
    SwitchOn({&boost});
    kit.runner.SetTimeScale(0.0f);
    // With time stopped the periodic check cannot be waited for, so the test runs it directly.
    strip->CheckActualPowerUp();
    PowerUpTimeStatusItem* entry = strip->EntryOf(boost);
    ASSERT_NE(entry, nullptr);

    entry->GetComponent<Button>()->Click();

    EXPECT_TRUE(descriptor->IsShown());
    // No time has passed, so the full 75 s show as 1 minute and 15 seconds.
    EXPECT_EQ(descriptor->DescriptionText.Get()->GetText(), "Double damage (01:15)");
    kit.runner.Step(11, 0.25f);
    EXPECT_TRUE(descriptor->IsShown()) << "2.75 real seconds";
    // Two more frames bring the total to 3.25 real seconds, past the three the description stays.
    kit.runner.Step(2, 0.25f);
    EXPECT_FALSE(descriptor->IsShown());
}
