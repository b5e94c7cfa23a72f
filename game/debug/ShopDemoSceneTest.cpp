#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/SalesManager.h"
#include "game/economy/ShopManager.h"
#include "game/ui/PowerUpTimeStatusItem.h"
#include "game/ui/PowerUpTimeStatusPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct DemoRun
{
    explicit DemoRun(TestProfileStore& store)
    {
        store.Restart(); // the runner closed the shared store as it started
        SceneManager::Get().LoadScene("ShopDemo");
        runner.Step(1, 0.02f);
    }

    PowerUpTimeStatusPanel& Strip()
    {
        return *runner.GetScene().Find("PowerUpStrip")->GetComponent<PowerUpTimeStatusPanel>();
    }

    HeadlessRunner runner;
};

// The demo --scene ShopDemo shows: a first start buys the power-up and switches it on, and the HUD's strip
// counts it down; a restart the same day finds the same sales and the counts bought.
TEST(ShopDemoSceneTest, ABoughtPowerUpCountsDownInTheStripAndARestartKeepsSalesAndCounts)
{
    LogCapture log;
    TestProfileStore store{"shop-demo"};
    OrderedMap<int, int> sales;
    {
        DemoRun demo(store);
        auto* boost = dynamic_cast<GameItemPowerUp*>(ItemsManager::Instance().GetItem(700));
        ASSERT_NE(boost, nullptr);
        ASSERT_TRUE(boost->isActive());
        EXPECT_EQ(PlayerInfoManager::Money(), 3000 - 500);
        PowerUpTimeStatusItem* entry = demo.Strip().EntryOf(*boost);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->TimerText.Get()->GetText(), "59");

        demo.runner.Step(50, 0.1f);

        EXPECT_EQ(entry->TimerText.Get()->GetText(), "54");
        EXPECT_EQ(boost->RemainingDuration(), 54);
        sales = SalesManager::currentSales;
        EXPECT_EQ(sales.Size(), 2u);
    }
    DemoRun again(store);

    EXPECT_EQ(ShopManager::GetBIValue(700, false), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), 2500) << "the price stayed paid";
    ASSERT_EQ(SalesManager::currentSales.Size(), sales.Size());
    for (const auto& [id, percent] : sales)
        EXPECT_EQ(SalesManager::GetSale(id), static_cast<float>(percent)) << id;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
