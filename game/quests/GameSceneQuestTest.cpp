/*
 * Plays the Game scene without a display and follows one quest from its start point to its reward,
 * then loads the scene again to see that the completion was kept. LoadGame brings the scene up and
 * hands back its hub, while Named and StartPoints look up the objects to check. The stages build
 * on each other: the quest must be placed before the hero can stand on its point, and active
 * before its task can be completed.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestStart.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MarkForMiniMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

class GameSceneQuestTest : public testing::Test
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    // The runner and the store still exist here, because members are destroyed after TearDown.
    // remove_all also accepts a folder that was never created.
    void TearDown() override { std::filesystem::remove_all(folder); }

    GameEventManager& LoadGame()
    {
        SceneManager::Get().LoadScene("Game");
        // Five steps of 0.02 s give the scene a tenth of a second of game time before the hub is
        // used.
        runner.Step(5, 0.02f);
        return GameEventManager::Instance();
    }

    static Qwest* Named(const std::vector<Qwest*>& quests, const std::string& name)
    {
        // Every entry visited is dereferenced, so the list must hold no null quest.
        auto found =
            std::find_if(quests.begin(), quests.end(), [&](Qwest* qwest) { return qwest->Name == name; });
        return found == quests.end() ? nullptr : *found;
    }

    // The start points lent out now.
    std::vector<QwestStart*> StartPoints()
    {
        // The pool writes into the 32 slots and its count trims the rest: three points in use
        // leave a list of three.
        std::vector<QwestStart*> points(32);
        points.resize(static_cast<std::size_t>(PoolManager::Instance().GetItemInUse<QwestStart>(points)));
        return points;
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-quests-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    TestProfileStore store{"game-scene-quests"};
};

TEST_F(GameSceneQuestTest, TheHeroStartsTheStarterAndItsRewardUnlocksTheNextQuestForGood)
{
    // The capture has to exist before the scene loads, or errors logged during the load would go
    // unseen.
    LogCapture log;
    GameEventManager& hub = LoadGame();
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;

    Qwest* starter = Named(hub.AvailableQwests(), "Starter");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(Named(hub.AvailableQwests(), "CityRun"), nullptr) << "locked behind the starter";
    std::vector<QwestStart*> points = StartPoints();
    auto point =
        std::find_if(points.begin(), points.end(), [&](QwestStart* p) { return p->Qwest == starter; });
    ASSERT_NE(point, points.end());
    EXPECT_EQ((*point)->GetTransform().GetPosition(), starter->StartPosition);
    ASSERT_TRUE(starter->MarkForMiniMap);
    EXPECT_TRUE(starter->MarkForMiniMap->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(starter->MarkForMiniMap->IsDrawing());
    GameObject& marks = *hub.MapMarksListTransform.Get();
    for (Qwest* qwest : hub.AllQwests())
    {
        // Both bounds are ASSERTs because the id is used as a child index just below; a quest with
        // -1 for no mark fails here too.
        ASSERT_GE(qwest->MMMarkId, 0) << qwest->Name;
        ASSERT_LT(static_cast<std::size_t>(qwest->MMMarkId), marks.GetTransform().GetChildCount())
            << qwest->Name;
        EXPECT_NE(marks.GetTransform()
                      .GetChild(static_cast<std::size_t>(qwest->MMMarkId))
                      .GetGameObject()
                      .GetComponent<MarkForMiniMap>(),
                  nullptr)
            << qwest->Name;
    }

    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    // The body is moved along with the transform, so physics and scene agree on where the hero
    // stands when the steps run.
    if (Rigidbody* body = hero->GetComponent<Rigidbody>())
        body->SetPosition(starter->StartPosition);
    hero->GetTransform().SetPosition(starter->StartPosition);
    runner.Step(5, 0.02f);

    ASSERT_TRUE(hub.IsActive(*starter));
    EXPECT_EQ(hub.MarkedQwest, starter);
    // The earlier list was a snapshot, so the points in use are fetched again.
    points = StartPoints();
    EXPECT_TRUE(std::none_of(points.begin(), points.end(), [&](QwestStart* p) {
        return p->Qwest == starter;
    })) << "the point went back to its pool";
    const auto& lines = InGameLogManager::Instance().GetLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        InGameLogManager::Line(MessageType::QuestStart, starter->QwestTitle)),
              lines.end());

    // The balances are read just before completion, so the checks below measure the reward alone
    // and not what the hero already had.
    int money = PlayerInfoManager::Money();
    int experience = PlayerInfoManager::Experience();
    hub.MarkedQwest->MoveToTask(nullptr); // as the cheat panel's complete-task button does

    EXPECT_EQ(PlayerInfoManager::Money(), money + starter->Rewards.MoneyReward);
    EXPECT_EQ(PlayerInfoManager::Experience(), experience + starter->Rewards.ExperienceReward);
    EXPECT_TRUE(QwestProfile::QwestStatus().Contains("Starter"));
    EXPECT_NE(Named(hub.AvailableQwests(), "CityRun"), nullptr);

    // Quests are looked up by name in the new hub rather than by the pointers taken before the
    // reload.
    GameEventManager& reloaded = LoadGame();
    EXPECT_EQ(Named(reloaded.AvailableQwests(), "Starter"), nullptr);
    EXPECT_NE(Named(reloaded.AvailableQwests(), "CityRun"), nullptr);
}
