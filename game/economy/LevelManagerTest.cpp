/*
 * Checks how experience turns into levels and when the result reaches the disk. Start stores a
 * player's values and then creates the managers; each test feeds in a gain and compares the values
 * in memory, the next threshold and often the store file. Some tests kill the process during or
 * after a gain to see what a restart would find. Others defer the save to the frame's end and look
 * at the file before and after that point.
 */
#include "game/economy/LevelManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>

class LevelManagerTest : public testing::Test
{
protected:
    // The player's values as stored, then the managers of a game scene.
    LevelManager& Start(int level, int experience, int vipLevel = 0)
    {
        // The order matters: the values are stored before PlayerInfoManager is created, and that
        // manager exists before LevelManager, whose OnCreate takes its first threshold from the
        // player's level and assumes level 1 without it.
        BaseProfile::StoreValue(level, PlayerInfoManager::KeyOf(PlayerInfoType::LvL));
        BaseProfile::StoreValue(experience, PlayerInfoManager::KeyOf(PlayerInfoType::Experience));
        BaseProfile::StoreValue(vipLevel, PlayerInfoManager::KeyOf(PlayerInfoType::VipLvL));
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        return runner.GetScene().CreateGameObject("Levels").AddComponent<LevelManager>();
    }

    HeadlessRunner runner;
    TestProfileStore store{"levels"};
};

TEST_F(LevelManagerTest, ThresholdsAreTruncatedAtEveryStep)
{
    LevelManager& levels = Start(1, 0);

    // Each step adds a tenth and drops the fraction: 1331 becomes 1464.1 and is kept as 1464, from
    // which 1610.4 gives 1610.
    int expected[] = {1100, 1210, 1331, 1464, 1610};
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(levels.CalculateExpForLvl(level, levels.ExpForFirstLevel), expected[level - 1]) << level;
    EXPECT_EQ(levels.ExpForNextLevel, 1100) << "level 1 needs 1100, not 1000";
}

TEST_F(LevelManagerTest, ThresholdComesFromTheStoredLevel)
{
    // Level 4 means four steps from 1000: 1100, 1210, 1331, 1464.
    EXPECT_EQ(Start(4, 0).ExpForNextLevel, 1464);
}

// One gain: the player's state before it, the call's arguments and the state expected after it.
// points counts the level-ups too, since each one gives a point.
struct GainCase
{
    const char* name;
    int level, experience, vipLevel;
    int gain;
    bool useVip;
    int endLevel, endExperience, points, threshold;
};

// Reaching a threshold exactly is enough, so 1100 leaves level 1 with nothing over. A gain of 2400
// pays 1100 and then 1210, and the remaining 90 stays below 1331. At level 50 the level is held
// while the point is still given, so points can grow without the level.
const GainCase GainCases[] = {
    {"OneLevel", 1, 0, 0, 1100, false, 2, 0, 1, 1210},
    {"TwoLevelsCarryTheSurplus", 1, 0, 0, 2400, false, 3, 90, 2, 1331},
    // 100 becomes 200 at VIP 5; the carried 100 must not be bonused again (it would be 300).
    {"BonusOnTheFirstPassOnly", 1, 1000, 5, 100, true, 2, 100, 1, 1210},
    // 2000000 is held at 1000000 before the loop, which then passes 47 levels on it.
    {"ClampedBeforeTheLoop", 1, 0, 0, 2000000, false, 48, 43134, 47, 96767},
    {"TopLevelStillGivesAPoint", 50, 0, 0, 117087, false, 50, 0, 1, 117087},
    {"BelowTheThreshold", 3, 100, 0, 1000, false, 3, 1100, 0, 1331},
};

class LevelGain : public LevelManagerTest, public testing::WithParamInterface<GainCase>
{
};

TEST_P(LevelGain, LevelsPointsAndExperience)
{
    const GainCase& row = GetParam();
    LevelManager& levels = Start(row.level, row.experience, row.vipLevel);
    int levelUps = 0;
    levels.OnLevelUpAction.Add([&levelUps] { ++levelUps; });

    levels.AddExperience(row.gain, row.useVip);

    EXPECT_EQ(PlayerInfoManager::Level(), row.endLevel);
    EXPECT_EQ(PlayerInfoManager::Experience(), row.endExperience);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), row.points);
    EXPECT_EQ(levels.ExpForNextLevel, row.threshold);
    // The event is raised once for each point, even at the top level, where the level itself stays
    // put.
    EXPECT_EQ(levelUps, row.points);
    // After a level-up the experience is written whatever its size. Without one the step rule
    // decides whether it is written, so the disk is only checked here when a level was gained.
    if (row.points > 0) // what a restart reads
    {
        auto disk = store.OnDisk();
        auto stored = [&disk](PlayerInfoType type) {
            return disk->GetString(BaseProfile::FullKey(PlayerInfoManager::KeyOf(type)));
        };
        EXPECT_EQ(stored(PlayerInfoType::Experience), TesselSerializier::JSONSerialize(row.endExperience));
        EXPECT_EQ(stored(PlayerInfoType::LvL), TesselSerializier::JSONSerialize(row.endLevel));
        EXPECT_EQ(stored(PlayerInfoType::UpgradePoints), TesselSerializier::JSONSerialize(row.points));
    }
}

// The generator turns each row's name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelGain, testing::ValuesIn(GainCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SceneValuesCase
{
    const char* name;
    // JSON members inserted as they are into the LevelManager component of the scene document.
    const char* fields;
    // Whether OnCreate is expected to refuse the values, log one error and use its starting
    // values.
    bool logged;
};

// A growth of -1 still gives 1000 at level 0 but 0 at level 1, so the base alone does not reveal
// it. In the last row each step doubles 500, which is steep but positive and therefore kept.
const SceneValuesCase SceneValuesCases[] = {
    {"ZeroBase", R"("ExpForFirstLevel": 0)", true},
    {"NegativeBase", R"("ExpForFirstLevel": -50)", true},
    {"ShrinkingToNothing", R"("PercenOfExpForNextLevel": -1)", true},
    {"NotANumber", R"("PercenOfExpForNextLevel": NaN)", true},
    {"Steeper", R"("ExpForFirstLevel": 500, "PercenOfExpForNextLevel": 1)", false},
};

class LevelSceneValues : public LevelManagerTest, public testing::WithParamInterface<SceneValuesCase>
{
};

TEST_P(LevelSceneValues, AThresholdThatCannotEndALoopFallsBackToTheStartingValues)
{
    // Needed before the gain: without a PlayerInfoManager, AddExperience would log an error of its
    // own and drop the experience.
    runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    LogCapture log;
    // The values have to come from a scene document because OnCreate checks them as the component
    // is created; setting the fields afterwards would be too late for that check.
    SceneManager::Get().LoadSceneFromDocument(
        "Game",
        JsonReader::Read(
            std::string(R"({"objects": [{"name": "Levels", "components": [{"type": "LevelManager", )") +
            GetParam().fields + "}]}]}")
            .value);
    LevelManager& levels = LevelManager::Instance();

    levels.AddExperience(5000, false);

    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().logged ? 1 : 0);
    if (GetParam().logged)
    {
        EXPECT_EQ(levels.ExpForFirstLevel, 1000);
        EXPECT_FLOAT_EQ(levels.PercenOfExpForNextLevel, 0.1f);
        EXPECT_EQ(PlayerInfoManager::Level(), 4); // 1100 + 1210 + 1331 = 3641, 1359 left below 1464
    }
    else
        EXPECT_EQ(levels.ExpForNextLevel, 500 * 8) << "thresholds 1000, 2000, then 4000";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelSceneValues, testing::ValuesIn(SceneValuesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A game killed in the middle of a gain, or right after it: the disk holds all of it or none.
TEST_F(LevelManagerTest, AKillDuringALevelUpLeavesTheStoreAsBeforeTheGain)
{
    LevelManager& levels = Start(1, 0);
    // The handler runs inside LevelUp, when the point and the level have already changed in memory
    // but the batch in AddExperience is still open.
    levels.OnLevelUpAction.Add([] { std::raise(SIGKILL); });

    // The statement runs in a child process, so the test itself survives. SIGKILL cannot be
    // caught, so no destructor or exit handler gets to write anything.
    EXPECT_EXIT(levels.AddExperience(2400, false), testing::KilledBySignal(SIGKILL), "");

    auto disk = store.OnDisk();
    EXPECT_EQ(disk->GetString(BaseProfile::FullKey("LvLPlayerInfo")), TesselSerializier::JSONSerialize(1));
    EXPECT_EQ(disk->GetString(BaseProfile::FullKey("UpgradePointsPlayerInfo")),
              TesselSerializier::JSONSerialize(0));
}

TEST_F(LevelManagerTest, AKillRightAfterAGainFindsItAllStored)
{
    LevelManager& levels = Start(1, 0);

    EXPECT_EXIT(
        {
            levels.AddExperience(2400, false);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    auto disk = store.OnDisk();
    EXPECT_EQ(disk->GetString(BaseProfile::FullKey("LvLPlayerInfo")), TesselSerializier::JSONSerialize(3));
    EXPECT_EQ(disk->GetString(BaseProfile::FullKey("UpgradePointsPlayerInfo")),
              TesselSerializier::JSONSerialize(2));
    // 2400 - 1100 - 1210 = 90.
    EXPECT_EQ(disk->GetString(BaseProfile::FullKey("ExperiencePlayerInfo")),
              TesselSerializier::JSONSerialize(90));
}

namespace
{
// Reads the stored text of whichever value type names; callers use it for the level and the points
// as well.
std::string StoredExperience(const TestProfileStore& store, PlayerInfoType type)
{
    return store.OnDisk()->GetString(BaseProfile::FullKey(PlayerInfoManager::KeyOf(type)));
}
} // namespace

// Twenty gains of one frame, 2000 in all from level 1: a level-up at 1100 and 900 carried. The disk
// gets what twenty plain gains leave there, the 900 held back by the step rule as ever.
TEST_F(LevelManagerTest, AFramesGainsReachTheDiskInOneSaveAtItsEnd)
{
    LevelManager& levels = Start(1, 0);
    int levelUps = 0;
    levels.OnLevelUpAction.Add([&levelUps] { ++levelUps; });
    std::filesystem::remove(store.Live().Path()); // any write brings it back

    for (int kill = 0; kill < 20; ++kill)
        levels.AddExperienceSavedAtFrameEnd(100, false);

    // Still in the same frame: the values in memory are up to date although nothing has been
    // written. The eleventh gain reaches 1100 exactly and the other nine make 900.
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 900);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(levels.ExpForNextLevel, 1210);
    EXPECT_EQ(levelUps, 1);
    EXPECT_FALSE(std::filesystem::exists(store.Live().Path())) << "a gain wrote the file";

    // Ends the frame and so runs the queued save.
    runner.Step();

    EXPECT_FALSE(store.Live().HasOwedSave());
    EXPECT_EQ(StoredExperience(store, PlayerInfoType::LvL), TesselSerializier::JSONSerialize(2));
    // The level-up stored 0, and the 900 gained since is below the experience's step of 1000, so
    // it stays in memory.
    EXPECT_EQ(StoredExperience(store, PlayerInfoType::Experience), TesselSerializier::JSONSerialize(0));
    EXPECT_EQ(StoredExperience(store, PlayerInfoType::UpgradePoints), TesselSerializier::JSONSerialize(1));
    // With the file removed again, a repeated save in the next frame would show by bringing it
    // back.
    std::filesystem::remove(store.Live().Path());
    runner.Step();
    EXPECT_FALSE(std::filesystem::exists(store.Live().Path())) << "a later frame saved again";
}

struct FrameEndCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*beforeTheFrameEnds)(HeadlessRunner& runner, LevelManager& levels);
};

// The ways a frame with a deferred gain can go on: each leaves the gain on disk. 1100 at level 3 passes
// the experience's step of 1000 but not the level's threshold of 1331.
const FrameEndCase FrameEndCases[] = {
    {"FrameEnds", [](HeadlessRunner& runner, LevelManager&) { runner.Step(); }},
    {"ManagerDestroyedThatFrame",
     [](HeadlessRunner& runner, LevelManager& levels) {
         // The queued save refers to the store and not to the manager, so it still runs once the
         // manager is gone.
         GameObject::Destroy(levels.GetGameObject());
         runner.Step();
     }},
    {"Paused", [](HeadlessRunner&, LevelManager&) { Application::NotifyPause(true); }},
    {"Quit", [](HeadlessRunner&, LevelManager&) { Application::NotifyQuit(); }},
};

class LevelFrameEnd : public LevelManagerTest, public testing::WithParamInterface<FrameEndCase>
{
};

TEST_P(LevelFrameEnd, TheDeferredGainIsStored)
{
    LevelManager& levels = Start(3, 0);
    // 600 alone is below the step of 1000; together with 500 it passes it, so the save is owed by
    // the sum.
    levels.AddExperienceSavedAtFrameEnd(600, false);
    levels.AddExperienceSavedAtFrameEnd(500, false);
    // Still the 0 that Start stored, which shows the gain was held back and that whatever follows
    // does the writing.
    ASSERT_EQ(StoredExperience(store, PlayerInfoType::Experience), TesselSerializier::JSONSerialize(0));

    GetParam().beforeTheFrameEnds(runner, levels);

    EXPECT_EQ(StoredExperience(store, PlayerInfoType::Experience), TesselSerializier::JSONSerialize(1100));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFrameEnd, testing::ValuesIn(FrameEndCases),
                         [](const auto& info) { return std::string(info.param.name); });
