/*
 * Drives the value manager against a profile store whose disk state can be read separately, so the
 * tests can tell a value in memory from one already written. Profile values are stored first, then
 * Start loads them, then setters change them; money less than 1000 above the saved mark stays off
 * the disk until a save point. The scene tests also load small Game, Menu and ShopRoom scenes,
 * since the received totals and the save on the pause panel are hooked by scene loads.
 */
#include "game/economy/PlayerInfoManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/character/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/Loadout.h"
#include "game/ui/UIGame.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class PlayerInfoManagerTest : public testing::Test
{
protected:
    // Loading happens while the component is added, so values a test wants loaded have to be in
    // the profile before this call.
    PlayerInfoManager& Start()
    {
        return runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    }
    // Gives the stored text and not the manager's value, so it is compared with what IntText makes
    // of a number.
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
    // One value lies above its range, as the VIP level ends at 10, and one below, as the level
    // begins at 1.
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
    // This is below the 5000 loaded and still gets written, because the step counts from the mark
    // and not from the previous value.
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(1000));
    PlayerInfoManager::SetMoney(10000);
    PlayerInfoManager::SetMoney(9500);
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(10000)) << "a fall waits for a save point";
    // 999 above the mark of 10000, one short of the step.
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
    // The difference asked for is 483647, and the sum is cut back to the top.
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
    // Started before the reset, so the test also covers the reload of a live manager.
    PlayerInfoManager& manager = Start();

    PlayerInfoManager::ClearPlayerInfo();

    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::Gems), 120);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::VipLvL), 0);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 900);
    // The reset deletes this key, and the reload then stores the default under it.
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(0));
}

TEST_F(PlayerInfoManagerTest, SecondManagerGoesAway)
{
    PlayerInfoManager& first = Start();
    Ref<PlayerInfoManager> second = &Start();
    // The duplicate is gone after a step, and its Ref then reads null while the first stays
    // registered.
    runner.Step();

    EXPECT_EQ(&PlayerInfoManager::Instance(), &first);
    EXPECT_EQ(second.Get(), nullptr);
}

struct VipCase
{
    const char* name;
    int vipLevel;
    PlayerInfoType type;
    int amount;
    bool useVip;
    // The types used in the table start at 0, so the final value equals the amount credited.
    int expected;
};

// Single precision in the stated order, truncated: 95 at VIP 3 is 123.5 before the truncation.
const VipCase VipCases[] = {
    {"MoneyAtVip3", 3, PlayerInfoType::Money, 95, true, 123},
    {"ExperienceAtVip3", 3, PlayerInfoType::Experience, 100, true, 160},
    {"GemsAtVip2", 2, PlayerInfoType::Gems, 50, true, 51},
    {"MoneyAtVip10Doubles", 10, PlayerInfoType::Money, 100, true, 200},
    {"ExperienceAtVip10Triples", 10, PlayerInfoType::Experience, 100, true, 300},
    {"Vip0Unchanged", 0, PlayerInfoType::Money, 95, true, 95},
    {"BonusOffUnchanged", 10, PlayerInfoType::Money, 95, false, 95},
    {"SpentMoneyHasNoBonus", 10, PlayerInfoType::TotalSpentMoney, 95, true, 95},
};

class PlayerInfoVip : public PlayerInfoManagerTest, public testing::WithParamInterface<VipCase>
{
};

TEST_P(PlayerInfoVip, BonusIsAddedAsAskedAndTruncated)
{
    PlayerInfoManager& manager = Start();
    // Set before the change, since the bonus uses the VIP level current at that moment.
    PlayerInfoManager::SetVipLevel(GetParam().vipLevel);

    manager.ChangeInfoValue(GetParam().type, GetParam().amount, GetParam().useVip);

    EXPECT_EQ(manager.GetInfoValue(GetParam().type), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerInfoVip, testing::ValuesIn(VipCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerInfoScenes : public PlayerInfoManagerTest
{
protected:
    void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single)
    {
        // The document holds one UIGame, so OnSceneLoad finds a HUD to hook when the name is Game.
        // A Single load also unloads the scene before it, which runs the manager's unload path.
        SceneManager::Get().LoadSceneFromDocument(name,
                                                  JsonReader::Read(R"({"objects": [
            {"name": "UI", "components": [{"type": "UIGame"}]}]})")
                                                      .value,
                                                  mode);
        runner.Step();
    }
};

TEST_F(PlayerInfoScenes, GameCountsReceivedGemsAndMoney)
{
    PlayerInfoManager& manager = Start();
    Load("Game");
    PlayerInfoManager::SetVipLevel(2);

    // 50 gems at 1 percent per level and level 2 become 50 + 1 = 51. The spend after it leaves 31
    // and, being negative, isn't added to the total.
    manager.ChangeInfoValue(PlayerInfoType::Gems, 50, true);
    manager.ChangeInfoValue(PlayerInfoType::Gems, -20, false);

    EXPECT_EQ(PlayerInfoManager::Gems(), 31);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 51) << "a purchase takes nothing from the total";
    EXPECT_EQ(OnDisk(PlayerInfoType::AllReceivedGems), IntText(51));
}

TEST_F(PlayerInfoScenes, MoneyAtItsTopStillCountsWhatCameIn)
{
    PlayerInfoManager& manager = Start();
    // With the totals already hooked, this amount would push TotalReceivedMoney to its own top of
    // 1000000 and hide the 100 added later.
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue); // before the totals count anything
    Load("Game");
    int received = PlayerInfoManager::TotalReceivedMoney();

    manager.ChangeInfoValue(PlayerInfoType::Money, 100, false);

    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), received + 100);
}

TEST_F(PlayerInfoScenes, TheShopRoomIsNoPlayedScene)
{
    Start();
    // The name isn't that of a played scene, so the totals stay unhooked and the 100 goes
    // uncounted.
    Load("ShopRoom", LoadSceneMode::Additive);

    PlayerInfoManager::SetMoney(100);

    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 0);
}

TEST_F(PlayerInfoScenes, UnloadDropsTheListenersAndWritesAll)
{
    PlayerInfoManager& manager = Start();
    Load("Game");
    int heard = 0;
    manager.AddOnValueChangedEvent(PlayerInfoType::Money, [&heard](int) { ++heard; });
    PlayerInfoManager::SetMoney(500); // below the step: not on disk yet
    ASSERT_EQ(heard, 1);
    ASSERT_NE(OnDisk(PlayerInfoType::Money), IntText(500));

    // Replaces Game: its unload clears the listeners, the test's own included, and writes the 500.
    Load("Menu");
    // Adds 100 to the 500 counted in Game; a doubled hook would bring the total to 700.
    PlayerInfoManager::SetMoney(600);

    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(500));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 600) << "the menu hooks the totals again, once";
}

TEST_F(PlayerInfoScenes, SavePointsWriteEverything)
{
    Start();
    Load("Game");
    // This and the amounts below stay under the step of 1000, so each reaches the disk through the
    // save point that follows it.
    PlayerInfoManager::SetMoney(100);
    UIGame* hud = runner.GetRuntime().FindObjectOfType<UIGame>();
    ASSERT_NE(hud, nullptr);

    hud->Pause();
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(100)) << "the pause panel";
    PlayerInfoManager::SetMoney(200);
    Application::NotifyPause(true);
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(200)) << "the app's pause";
    PlayerInfoManager::SetMoney(300);
    Application::NotifyQuit();
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(300)) << "quitting";
}

// Notes what the disk held for the money when the controller put it away.
class PutAwayProbe : public MeleeWeapon
{
public:
    // Must be set before the weapon is put away: calling an empty std::function throws.
    std::function<void()> onDeInit;
    void DeInit() override { onDeInit(); }
};

TEST_F(PlayerInfoScenes, QuittingPutsTheDefaultWeaponAwayBeforeWritingTheValues)
{
    Start();
    Load("Game");
    GameObject& hero = runner.GetScene().CreateGameObject("Hero");
    WeaponController& weapons = hero.AddComponent<WeaponController>();
    PutAwayProbe& probe = hero.AddComponent<PutAwayProbe>();
    weapons.CurrentWeapon = &probe;
    // Quitting reaches the weapon through this reference; without it the controller wouldn't be
    // asked to put anything away.
    runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>().DefaultWeaponController =
        &weapons;
    std::vector<std::string> moneyOnDisk;
    // Reads the disk at the moment of putting away; 300 is under the step, so finding it there
    // would mean the values were written first.
    probe.onDeInit = [&] { moneyOnDisk.push_back(OnDisk(PlayerInfoType::Money)); };
    PlayerInfoManager::SetMoney(300);

    Application::NotifyQuit();

    ASSERT_EQ(moneyOnDisk.size(), 1u) << "put away once";
    EXPECT_NE(moneyOnDisk[0], IntText(300)) << "before the values were written";
    EXPECT_EQ(OnDisk(PlayerInfoType::Money), IntText(300));
}

TEST_F(PlayerInfoManagerTest, ARecordUnderAValueKeyIsLoggedAndReplacedByTheDefault)
{
    BaseProfile::StoreValue(Loadout(), "LvLPlayerInfo");
    LogCapture log;

    PlayerInfoManager& manager = Start();

    EXPECT_EQ(manager.GetInfoValue(PlayerInfoType::LvL), 1);
    // The types with nothing stored get their defaults without an error; just the mismatched one
    // is logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(OnDisk(PlayerInfoType::LvL), IntText(1));
}
