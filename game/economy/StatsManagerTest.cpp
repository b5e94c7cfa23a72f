/*
 * Runs stat upgrades end to end in a headless scene: stored levels go in, an UpgradeElement asks
 * for a raise, and the tests look at the stored level, the points left, the hero's values and the
 * log. Levels a test needs are saved before Start, because the hero's StatsManager reads them as
 * it wakes. The last test reads the file on disk instead of the running store.
 */
#include "game/economy/StatsManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/UpgradeElement.h"
#include "game/economy/UpgradeManager.h"
#include "game/ui/Constant.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

// Holds one scene and one profile store per test. The raw pointers are null until Start fills
// them, and the objects they point to belong to the runner's scene.
class StatsManagerTest : public testing::Test
{
protected:
    // The player's values and stat levels as stored, then a hero with the shipped tables.
    void Start(int level, int points, const std::string& asset = "data/UpgradeList.json",
               bool playerManager = true)
    {
        BaseProfile::StoreValue(level, PlayerInfoManager::KeyOf(PlayerInfoType::LvL));
        BaseProfile::StoreValue(points, PlayerInfoManager::KeyOf(PlayerInfoType::UpgradePoints));
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        // A desktop bridge: it writes every tip to the log instead of the phone's host.
        runner.GetScene().CreateGameObject("Bridge").AddComponent<Constant>().isTest = false;
        upgrades = &runner.GetScene().CreateGameObject("Upgrades").AddComponent<UpgradeManager>();
        // Indexed by the stat's present level, one entry for each raise from 0 up to 5: at level 2
        // the entry is 10, so the raise to 3 needs player level 10.
        upgrades->LevelPerStatLevel = {1, 5, 10, 15, 20};
        GameObject& hero = runner.GetScene().CreateGameObject("Hero");
        // Kept inactive while it is put together, so StatsManager does not load its table before
        // the asset name is set, and Player has its stats when it wakes.
        hero.SetActive(false);
        stats = &hero.AddComponent<StatsManager>();
        stats->upgradeValues.asset = asset;
        player = &hero.AddComponent<Player>();
        player->stats = stats;
        hero.SetActive(true);
        if (playerManager)
            runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>().DefaulPlayer =
                player;
        element = &runner.GetScene().CreateGameObject("HealthElement").AddComponent<UpgradeElement>();
        // The default target of a raise; a test may point the element at another stat before
        // calling Upgrade.
        element->stat = StatsList::Health;
    }

    // Reads what has reached the file, not the values in memory. Text that does not parse as an
    // int gives -1, which no level or point count in these tests can equal.
    static int StoredOnDisk(const TestProfileStore& store, const std::string& key)
    {
        std::string text = store.OnDisk()->GetString(BaseProfile::FullKey(key));
        return TesselSerializier::JSONDeserialize<int>(text).value_or(-1);
    }

    HeadlessRunner runner;
    TestProfileStore store{"stats"};
    UpgradeManager* upgrades = nullptr;
    StatsManager* stats = nullptr;
    Player* player = nullptr;
    UpgradeElement* element = nullptr;
};

// A player level and whether it lets Health go from level 2 to 3.
struct GateCase
{
    const char* name;
    int playerLevel;
    bool raised;
};

// Health at level 2 needs player level 10; from 20 on every raise passes.
const GateCase GateCases[] = {
    {"Level9TooLow", 9, false},
    {"Level10Enough", 10, true},
    {"Level20PassesAll", 20, true},
};

class StatsGate : public StatsManagerTest, public testing::WithParamInterface<GateCase>
{
};

TEST_P(StatsGate, ThePlayersLevelGatesTheNextStep)
{
    // Saved before the hero exists, so its table already holds level 2 when the raise is asked
    // for.
    StatsManager::SaveStat(StatsList::Health, 2);
    Start(GetParam().playerLevel, 1);
    LogCapture log;

    element->Upgrade();

    // A raise that passes moves the level from 2 to 3 and takes the only point; a refused one must
    // change neither.
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), GetParam().raised ? 3 : 2);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), GetParam().raised ? 0 : 1);
    EXPECT_EQ(log.Contains("Not enught upgrade points or not Enough Level For Stat Uping"),
              !GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Table, StatsGate, testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsManagerTest, AStatAtTheTopKeepsThePointAndSaysSo)
{
    // Level 5 is the table's last. Player level 30 and three points rule out the other grounds for
    // refusal.
    StatsManager::SaveStat(StatsList::Health, 5);
    Start(30, 3);
    LogCapture log;

    element->Upgrade();

    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 5);
    EXPECT_TRUE(log.Contains("max lvl for this stat"));
}

TEST_F(StatsManagerTest, ARaiseAfterDamageRefillsHealthAndStaminaToTheNewTops)
{
    Start(30, 1);
    ASSERT_FLOAT_EQ(stats->GetPlayerStat(StatsList::Health), 100.0f);
    // Both values start below their tops so that a refill can be seen. The raised stat is Stamina,
    // yet health must fill up too.
    player->Health->Current = 40.0f;
    stats->stamina.Current = 10.0f;
    element->stat = StatsList::Stamina;

    element->Upgrade();

    EXPECT_FLOAT_EQ(player->Health->Current, player->Health->Max);
    EXPECT_FLOAT_EQ(stats->stamina.Max, 120.0f);
    EXPECT_FLOAT_EQ(stats->stamina.Current, 120.0f);
    EXPECT_FLOAT_EQ(stats->stamina.RegenPerSecond, 2.0f) << "full in 60 s";
}

TEST_F(StatsManagerTest, ARaiseInASceneWithoutAPlayerManagerIsStillStoredAndPaid)
{
    // The last argument leaves out the PlayerManager, so there is no default player for the raise
    // to reach.
    Start(30, 1, "data/UpgradeList.json", false);
    player->Health->Current = 40.0f;

    element->Upgrade();

    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_FLOAT_EQ(player->Health->Current, 40.0f) << "no current hero to refill";
}

TEST_F(StatsManagerTest, EveryShippedStatHasItsSixValuesAndLevelZeroIsThePlayersBase)
{
    Start(1, 0);
    ASSERT_EQ(stats->upgradeValues.Count(), 25);
    for (const EnumName<StatsList>& entry : StatsListNames)
        if (entry.value != StatsList::none)
        {
            // The none entry is skipped by the loop because it marks the absence of a stat and
            // needs no table record.
            EXPECT_NE(stats->upgradeValues.GetStatMas(entry.value), nullptr) << entry.name;
        }
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::Health), 100.0f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::HealthRegeneration), 0.5f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::Stamina), 100.0f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::SuperFlySprintStaminaCost), 0.4f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed), 1.0f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::SuperFlySpeedMult), 1.0f);
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::BulletsDefence), 0.0f);
}

TEST_F(StatsManagerTest, AMissingDocumentLeavesNoListAndEveryStatAtZero)
{
    LogCapture log;
    Start(1, 0, "data/NoSuchList.json");

    // The level loop in UpdateSpentPoints runs up to this count, so -1 lets the hero wake without
    // touching a record.
    EXPECT_EQ(stats->upgradeValues.Count(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "param does't existe"));
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::Health), 0.0f);
}

TEST_F(StatsManagerTest, AStoredLevelPastTheTableIsHeldToItsTopWithAWarning)
{
    StatsManager::SaveStat(StatsList::Stamina, 9);
    // Capturing begins before Start because the warning is logged while the hero wakes.
    LogCapture log;

    Start(1, 0);

    // The stored 9 is clamped to 5, so the value comes from the last of the six entries.
    EXPECT_FLOAT_EQ(stats->GetPlayerStat(StatsList::Stamina), 200.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the stored level 9 of Stamina"));
    EXPECT_EQ(StatsManager::GetStat(StatsList::SharkSpeed), 0) << "a missing level reads as 0";
}

TEST_F(StatsManagerTest, AGameKilledRightAfterARaiseKeepsTheRaisedLevelAndNotThePoint)
{
    Start(30, 2);

    // The statement runs in a child process, so this process's own store never sees the raise and
    // the checks below must read the file. SIGKILL runs no destructors or exit handlers, so only
    // what Upgrade itself wrote can be there: level 1, and one of the two points.
    EXPECT_EXIT(
        {
            element->Upgrade();
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    // What the killed game left for its next start.
    EXPECT_EQ(StoredOnDisk(store, "Health"), 1);
    EXPECT_EQ(StoredOnDisk(store, PlayerInfoManager::KeyOf(PlayerInfoType::UpgradePoints)), 1);
}
