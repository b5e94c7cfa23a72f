/*
 * Starts the game on a store file planted by each test and looks at what the migration left in
 * memory, on disk and on the label. GameStart builds the scene and runs the first frame, so the
 * migration is over when its constructor returns. The table covers current, old, new and
 * switched-off saves; the separate tests cover the reset, a second start and the panel's delay.
 */
#include "game/economy/SyncStoredData.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// The version every GameStart expects; a save marked with other text, or with none, is treated as
// old.
constexpr const char* CurrentVersion = "2.0";
} // namespace

// One start of the game on the test's store file: the player's values, the migration with its
// label and panel.
class GameStart
{
public:
    explicit GameStart(TestProfileStore& store, bool work = true, float moneyRate = 0.5f,
                       float expRate = 0.3f)
    {
        store.Restart(); // the runner has just closed every shared service
        GameObject& labelObject = runner.GetScene().CreateGameObject("Report");
        labelObject.AddComponent<RectTransform>();
        label = &labelObject.AddComponent<Text>();
        panel = &runner.GetScene().CreateGameObject("Panel");
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();

        GameObject& object = runner.GetScene().CreateGameObject("Sync");
        object.SetActive(false); // the scene's values are set before it wakes
        sync = &object.AddComponent<SyncStoredData>();
        sync->work = work;
        sync->VersionKey = CurrentVersion;
        sync->MoneyExchangeRate = moneyRate;
        sync->ExpExchangeRate = expRate;
        sync->debug = label;
        sync->Panel = panel;
        object.SetActive(true);
        // Waking the object runs OnCreate only; this first frame runs OnStart, where the
        // conversion happens.
        runner.Step();
    }

    // Owns the scene that the pointers below refer to, so they are valid only as long as this
    // object lives.
    HeadlessRunner runner;
    Text* label = nullptr;
    GameObject* panel = nullptr;
    SyncStoredData* sync = nullptr;
};

class SyncStoredDataTest : public testing::Test
{
protected:
    // The store in use at the moment, for planting values before a start.
    KeyValueStore& Live() { return store.Live(); }

    TestProfileStore store{"sync"};
};

// What the store holds before the start, how the scene is set, and what must be found afterwards.
struct MigrationCase
{
    const char* name;
    // Changes the live store only; the test body saves it to the file.
    std::function<void(KeyValueStore&)> plant;
    bool work;
    float moneyRate;
    float expRate;
    int money;
    int experience;
    int upgradePoints;
    std::string label;
    const char* versionAfter; // the raw version key after the start; null for none
};

const MigrationCase MigrationCases[] = {
    {"CurrentSaveIsLeftAlone",
     [](KeyValueStore& live) {
         // The key matches, so the 1000 stays as it is although the rate is 0.5.
         live.SetString("VersionKey", CurrentVersion);
         BaseProfile::StoreValue(1000, "MoneyPlayerInfo");
     },
     true, 0.5f, 0.3f, 1000, 0, 0, "User already have version actual key", CurrentVersion},
    {"OldSaveConvertsMoneyWeaponsAndExperience",
     [](KeyValueStore& live) {
         // Two weapons stored as true add 3000 each to the 1000, and the false one adds nothing:
         // 7000 at 0.5 gives 3500. The experience, 333 at 0.3, is about 99.9 and is cut to 99. The
         // 4 upgrade points are not exchanged.
         live.SetString("VersionKey", "1.0");
         BaseProfile::StoreValue(1000, "MoneyPlayerInfo");
         BaseProfile::StoreValue(333, "ExperiencePlayerInfo");
         BaseProfile::StoreValue(4, "UpgradePointsPlayerInfo");
         BaseProfile::StoreValue(true, "Glock");
         BaseProfile::StoreValue(true, "Ak74");
         BaseProfile::StoreValue(false, "Bat");
     },
     true, 0.5f, 0.3f, 3500, 99, 4, "old money 7000, new money 3500 \n old exp 333, new exp 99",
     CurrentVersion},
    {"RateInSinglePrecision", [](KeyValueStore&) { BaseProfile::StoreValue(10, "MoneyPlayerInfo"); }, true,
     0.7f, 1.0f, 7, 0, 0, "old money 10, new money 7 \n old exp 0, new exp 0", CurrentVersion},
    {"ProductPastTheIntRangeClampsToTheMaximum",
     [](KeyValueStore&) { BaseProfile::StoreValue(2000000000, "MoneyPlayerInfo"); }, true, 2.0f, 1.0f,
     PlayerInfoManager::MoneyMaxValue, 0, 0,
     "old money 2000000000, new money 2147483647 \n old exp 0, new exp 0", CurrentVersion},
    {"NewPlayerIsMarkedCurrent", [](KeyValueStore&) {}, true, 0.5f, 0.3f, 0, 0, 0, "", CurrentVersion},
    {"SwitchedOffDoesNothing", [](KeyValueStore&) { BaseProfile::StoreValue(1000, "MoneyPlayerInfo"); },
     false, 0.5f, 0.3f, 1000, 0, 0, "", nullptr},
};

class SyncStoredDataMigration : public SyncStoredDataTest, public testing::WithParamInterface<MigrationCase>
{
};

TEST_P(SyncStoredDataMigration, ConvertsOnlyAnOldSaveWithSomethingToKeep)
{
    const MigrationCase& row = GetParam();
    row.plant(Live());
    // The start reopens the store, so the planted values have to be in the file by then.
    Live().Save();

    GameStart start(store, row.work, row.moneyRate, row.expRate);

    EXPECT_EQ(PlayerInfoManager::Money(), row.money);
    EXPECT_EQ(PlayerInfoManager::Experience(), row.experience);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), row.upgradePoints);
    EXPECT_EQ(start.label->GetText(), row.label);
    // Opened from the file, so a key that was set but not saved would not be found.
    std::unique_ptr<KeyValueStore> disk = store.OnDisk();
    EXPECT_EQ(disk->HasKey("VersionKey"), row.versionAfter != nullptr);
    if (row.versionAfter)
    {
        EXPECT_EQ(disk->GetString("VersionKey"), row.versionAfter);
    }
    // Only a conversion report begins with this word; the other rows show a different text or
    // none.
    if (row.label.starts_with("old"))
    {
        // The file is read without BaseProfile, so the key carries the profile's prefix and the
        // value is compared as JSON text.
        EXPECT_EQ(disk->GetString("v1_3_MoneyPlayerInfo"), TesselSerializier::JSONSerialize(row.money))
            << "the converted money is on disk with the version key";
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, SyncStoredDataMigration, testing::ValuesIn(MigrationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncStoredDataTest, ConversionResetsTheOldProgress)
{
    // With no version key planted the save counts as old, and the money alone is enough to start a
    // conversion.
    BaseProfile::StoreValue(1000, "MoneyPlayerInfo");
    BaseProfile::StoreValue(5, "Health");
    BaseProfile::StoreValue(0.4f, "MusicVolume");

    GameStart start(store);

    EXPECT_FALSE(BaseProfile::HasKey("Health"));
    // The volume is a system setting, which the reset spares; the stat level above is progress and
    // goes.
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.4f);
}

TEST_F(SyncStoredDataTest, NewPlayersProgressSurvivesTheNextStart)
{
    {
        // Finds nothing to keep and only writes the version key. The inner block ends this start,
        // closing its runner, before the second one opens the same file.
        GameStart first(store);
        PlayerInfoManager::SetMoney(500);
        BaseProfile::StoreValue(3, "Health");
        PlayerInfoManager::Instance().SaveAllInfoValues();
    }

    GameStart second(store);

    // Taken for an old save, the 500 would have become 250 at the rate of 0.5 and the Health level
    // would be gone.
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(BaseProfile::ResolveValue("Health", 0), 3);
    EXPECT_EQ(second.label->GetText(), "User already have version actual key");
}

TEST_F(SyncStoredDataTest, PanelHidesFiveSecondsAfterTheStart)
{
    GameStart start(store);

    start.runner.Step(240, 0.02f); // 4.8 s after the first frame
    EXPECT_TRUE(start.panel->IsActiveSelf());
    // Fifteen more steps add 0.3 s, which takes the total to 5.1 s, past the delay of 5.
    start.runner.Step(15, 0.02f);
    EXPECT_FALSE(start.panel->IsActiveSelf());
}

TEST_F(SyncStoredDataTest, SwitchedOffLeavesThePanelShown)
{
    // With work off, OnStart returns before it schedules the hiding, so 6 s of frames must leave
    // the panel as it was.
    GameStart start(store, false);

    start.runner.Step(300, 0.02f);

    EXPECT_TRUE(start.panel->IsActiveSelf());
}
