/*
 * Checks which manager Instance() gives when there are two, when the first has been destroyed and
 * when there is none, and then what the first use of MApplication sets up. Each test has its own
 * HeadlessRunner, so it starts from a scene without managers.
 */
#include "game/core/GameManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/core/MApplication.h"

#include <gtest/gtest.h>

class GameManagerTest : public testing::Test
{
protected:
    GameManager& AddManager(const char* name)
    {
        return runner.GetScene().CreateGameObject(name).AddComponent<GameManager>();
    }

    HeadlessRunner runner;
};

TEST_F(GameManagerTest, TheFirstManagerStaysTheInstanceWhileItLives)
{
    GameManager& first = AddManager("First");
    // Its OnCreate finds a live instance and so does not register itself.
    AddManager("Second");
    EXPECT_EQ(GameManager::Instance(), &first);
}

// A manager left from a scene that is gone counts as none: the next one takes its place.
TEST_F(GameManagerTest, AGoneManagerGivesWayToTheNextScenes)
{
    GameManager& old = AddManager("Old");
    ASSERT_EQ(GameManager::Instance(), &old);
    Object::Destroy(old.GetGameObject());
    // Destruction waits for the end of the frame, so this step completes it before the next
    // manager is created.
    runner.Step();

    GameManager& next = AddManager("Next");
    EXPECT_EQ(GameManager::Instance(), &next);
}

TEST_F(GameManagerTest, WithoutAManagerTheInstanceIsNoneAndLogged)
{
    LogCapture log;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager is not initialized"));
}

TEST(MApplicationTest, TheFirstTouchStartsAtLevelOneAndKeepsTheScreenAwake)
{
    HeadlessRunner runner; // its reset makes this the run's first touch
    // Switched off by hand, so the check below can pass only if using MApplication switched it on.
    Screen::SetKeepAwake(false);
    // This call is the first touch, so it has to come before the check of the screen.
    EXPECT_EQ(MApplication::GetMenuState(), Constants::MenuState::None);
    EXPECT_TRUE(Screen::IsKeptAwake());
    EXPECT_EQ(MApplication::GetCurrentLevel(), 1);
    MApplication::SetCurrentLevel(4);
    EXPECT_EQ(MApplication::GetCurrentLevel(), 4);
}
