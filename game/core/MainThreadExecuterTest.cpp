/*
 * Drives an executer in a headless runner frame by frame and reads the order of the work from the
 * list ran, to which the queued lambdas add their numbers. The cases cover the limit per frame, a
 * throwing piece, a second executer with a scene change, and the lookup before one exists.
 */
#include "game/core/MainThreadExecuter.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
class MainThreadExecuterTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    MainThreadExecuter& executer =
        runner.GetScene().CreateGameObject("Executer").AddComponent<MainThreadExecuter>();
    std::vector<int> ran;
};

TEST_F(MainThreadExecuterTest, RunsFiveQueuedCallbacksAFrameOldestFirst)
{
    // Seven is more than one frame's five and less than two frames' ten, so the second step runs
    // the two left over.
    for (int i = 1; i <= 7; ++i)
        executer.Run([this, i] { ran.push_back(i); });

    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MainThreadExecuterTest, AThrowingCallbackCostsOnlyItself)
{
    executer.Run([this] { ran.push_back(1); });
    executer.Run([] { throw std::runtime_error("queued work failed"); });
    executer.Run([this] { ran.push_back(3); });
    LogCapture log;

    runner.Step();

    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "queued work failed"));
}

TEST_F(MainThreadExecuterTest, FirstInstanceWinsAndOutlivesSceneLoads)
{
    GameObject& later = runner.GetScene().CreateGameObject("LaterExecuter");
    later.AddComponent<MainThreadExecuter>();
    // A Ref goes empty once its object is destroyed, where the plain reference would dangle.
    Ref<GameObject> laterRef = later;

    SceneManager& scenes = runner.GetRuntime().GetService<SceneManager>();
    scenes.LoadSceneFromDocument("Next", JsonReader::Read(R"({"objects": []})").value);
    runner.Step();
    runner.Step();

    EXPECT_FALSE(laterRef.Get());
    EXPECT_EQ(MainThreadExecuter::Instance(), &executer);
    // Finding the instance isn't enough: the queue must still be worked off after the scene
    // change, which shows that the executer is still updated.
    executer.Run([this] { ran.push_back(1); });
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST(MainThreadExecuterInstance, NoneBeforeOneIsCreated)
{
    HeadlessRunner runner;

    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
}
} // namespace
