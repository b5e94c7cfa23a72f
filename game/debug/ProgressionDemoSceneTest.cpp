/*
 * Plays the demo by calling the panel's StrikeDummy, as its button does, and follows one kill from
 * the hit to the stored profile. A second kill then shows experience that stays short of the next
 * level. The calls must keep their order, since a strike on a dead dummy revives it.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/debug/ProgressionDemoPanel.h"
#include "game/economy/LevelManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/EntityManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Reads the stored text and not the manager's value, so it shows that the progress was really
// written. Text that doesn't parse gives -1, which none of the checks expects.
int StoredOnDisk(const TestProfileStore& store, PlayerInfoType type)
{
    const std::string text = store.OnDisk()->GetString(BaseProfile::FullKey(PlayerInfoManager::KeyOf(type)));
    return TesselSerializier::JSONDeserialize<int>(text).value_or(-1);
}

// The demo the program shows with --scene ProgressionDemo: a new player, and a dummy worth 1100
// experience that the hero strikes down in two blows.
TEST(ProgressionDemoSceneTest, TheHerosKillOfTheDummyGivesLevelTwoAndAPointThroughTheKillRegistry)
{
    LogCapture log;
    HeadlessRunner runner;
    // Made before the scene loads, since the checks count on a new profile at level 1 without
    // experience.
    TestProfileStore store{"progression-demo"};
    runner.GetRuntime().GetService<SceneManager>().LoadScene("ProgressionDemo");
    // One step lets the components start before the test uses them.
    runner.Step(1, 0.02f);
    GameObject* dummyObject = runner.GetScene().Find("Dummy");
    GameObject* panelObject = runner.GetScene().Find("ProgressionDemoPanel");
    ASSERT_NE(dummyObject, nullptr);
    ASSERT_NE(panelObject, nullptr);
    HitEntity& dummy = *dummyObject->GetComponent<HitEntity>();
    ProgressionDemoPanel& panel = *panelObject->GetComponent<ProgressionDemoPanel>();
    ASSERT_NE(panel.Hero.Get(), nullptr);
    ASSERT_EQ(EntityManager::Instance().Player(), panel.Hero.Get()) << "the hero is the registry's player";
    ASSERT_EQ(PlayerInfoManager::Level(), 1);

    panel.StrikeDummy();
    EXPECT_FALSE(dummy.IsDead());
    EXPECT_EQ(PlayerInfoManager::Experience(), 0) << "no experience for a hit";
    panel.StrikeDummy();

    ASSERT_TRUE(dummy.IsDead());
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(dummy));
    EXPECT_EQ(dummy.LastHitOwner.Get(), panel.Hero.Get());
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    // The level took all 1100 of the kill, so nothing is left over towards the next threshold of
    // 1210.
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(LevelManager::Instance().ExpForNextLevel, 1210);
    EXPECT_EQ(StoredOnDisk(store, PlayerInfoType::LvL), 2);
    EXPECT_EQ(StoredOnDisk(store, PlayerInfoType::UpgradePoints), 1);

    // Back for a second kill, which the next level's threshold no longer lets level up.
    panel.StrikeDummy();
    ASSERT_FALSE(dummy.IsDead());
    // The call before only revived the dummy, so these two are the blows that kill it again.
    panel.StrikeDummy();
    panel.StrikeDummy();
    ASSERT_TRUE(dummy.IsDead());
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    // 1100 is 110 short of 1210, so the experience stays and the level does not move.
    EXPECT_EQ(PlayerInfoManager::Experience(), 1100);

    // Ten more steps give late effects of the deaths time to reach the log; only errors fail here,
    // warnings may appear.
    runner.Step(10, 0.02f);
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
} // namespace
