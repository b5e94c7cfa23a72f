#include "game/economy/PlayerInfoManager.h"

#include "engine/app/HeadlessRunner.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

class PlayerInfoManagerTest : public testing::Test
{
protected:
    PlayerInfoManager& Start()
    {
        return runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    }
    std::string OnDisk(PlayerInfoType type)
    {
        return store.OnDisk()->GetString(BaseProfile::FullKey(PlayerInfoManager::KeyOf(type)));
    }
    static std::string IntText(int value) { return TesselSerializier::JSONSerialize(value); }

    HeadlessRunner runner; // first: it closes every shared service as it starts
    TestProfileStore store{"playerinfo"};
};

TEST_F(PlayerInfoManagerTest, LoadingClampsStoredValuesAndStoresMissingOnes)
{
    BaseProfile::StoreValue(12, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(0, "LvLPlayerInfo");

    PlayerInfoManager& manager = Start();

    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::VipLvL), 10);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(OnDisk(PlayerInfoType::TotalTimeInGame), IntText(0));
    EXPECT_EQ(OnDisk(PlayerInfoType::VipLvL), IntText(12)) << "loading clamps in memory only";
}

TEST_F(PlayerInfoManagerTest, ValuesAreWrittenOnceTheyRiseByTheirStep)
{
    BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
    PlayerInfoManager& manager = Start();

    PlayerInfoManager::SetMoney(1000); // the last-saved mark is 0 after loading
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(1000));
    PlayerInfoManager::SetMoney(10000);
    PlayerInfoManager::SetMoney(9500);
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(10000)) << "a fall waits for a save point";
    PlayerInfoManager::SetMoney(10999);
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(10000));
    PlayerInfoManager::SetUpgradePoints(1);
    EXPECT_EQ(OnDisk(PlayerInfoType::UpgradePoints), IntText(1)) << "a step of 1 writes every rise";

    manager.SaveAllInfoValues();
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(10999));
}

TEST_F(PlayerInfoManagerTest, ValuesClampToTheirRange)
{
    Start();

    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue);
    PlayerInfoManager::Instance().SetInfoValue(PlayerInfoType::Money, 2147483647);
    PlayerInfoManager::SetExperience(-5);

    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
}

TEST_F(PlayerInfoManagerTest, ResetGivesBackEveryGemAndKeepsTheTotals)
{
    for (const char* kind : {"Money", "Experience", "UpgradePoints"})
        BaseProfile::StoreValue(500, std::string(kind) + "PlayerInfo");
    BaseProfile::StoreValue(7, "LvLPlayerInfo");
    BaseProfile::StoreValue(3, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(30, "GemsPlayerInfo");
    BaseProfile::StoreValue(120, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(900, "TotalReceivedMoneyPlayerInfo");
    PlayerInfoManager& manager = Start();

    PlayerInfoManager::ClearPlayerInfo();

    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::Gems), 120);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::VipLvL), 0);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 900);
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(0));
}

TEST_F(PlayerInfoManagerTest, SecondManagerGoesAway)
{
    PlayerInfoManager& first = Start();
    Ref<PlayerInfoManager> second = &Start();
    runner.Step();

    EXPECT_EQ(&PlayerInfoManager::Instance(), &first);
    EXPECT_EQ(second.Get(), nullptr);
}
