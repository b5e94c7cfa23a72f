/*
 * Checks the path between game and host in both directions: queries and commands through
 * HostActivity, and callbacks that wait in HostCallbacks until the runner steps a frame. The
 * fixture installs a FakeHost and puts a receiver on the object that the host calls by name; both
 * write to or are checked against plain logs. The stub hosts are then run through one shared list
 * of expectations.
 */
#include "engine/platform/HostActivity.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/HostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands for the game's callback object: counts rewards and notes when frames run relative to them.
class RewardReceiver : public Component
{
public:
    std::vector<std::string>* log = nullptr;

    // SendMessage works by method name, so the reward has to be listed under the exact string the
    // host sends; the base class's own methods are kept.
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("RewardSuccess", &RewardReceiver::RewardSuccess);
    }

    void RewardSuccess() { log->push_back("reward"); }

protected:
    void OnUpdate() override { log->push_back("update"); }
};
} // namespace

class HostCallbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        receiver.log = &log;
        // The host is installed once the runner exists, and only its address is handed over, so it
        // lives in the fixture for the whole test.
        HostActivity::SetCurrent(&host);
    }

    HeadlessRunner runner;
    // The object's name is the address of the callback: it must equal the name that FakeHost uses
    // by default.
    RewardReceiver& receiver =
        runner.GetScene().CreateGameObject(DefaultHostCallbackObject).AddComponent<RewardReceiver>();
    FakeHost host;
    std::vector<std::string> log;
};

TEST_F(HostCallbackTest, CallbackArrivesAtTheStartOfTheNextFrameOnce)
{
    runner.Step();
    // Drops the "update" of the first frame, leaving only what follows the callback.
    log.clear();
    host.Callback("RewardSuccess");
    EXPECT_TRUE(log.empty()) << "never inside the host's call";

    runner.Step();
    runner.Step();

    // The reward comes before the first update, and the second frame adds only its own update, so
    // the call was delivered once.
    EXPECT_EQ(log, (std::vector<std::string>{"reward", "update", "update"}));
}

TEST_F(HostCallbackTest, WatchedVideoRewardsThroughTheQueue)
{
    host.SetVideosWatched(true);
    HostActivity::Current().OpenVideo();
    runner.Step();
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{"openVideo"}));
    // Counts only rewards, since the frame also logs an "update".
    EXPECT_EQ(std::count(log.begin(), log.end(), "reward"), 1);
}

TEST_F(HostCallbackTest, CallbackForAMissingObjectIsLoggedAndDropped)
{
    LogCapture capture;
    HostCallbacks::Post("NoSuchObject", "RewardSuccess");
    runner.Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no object 'NoSuchObject' for the host's 'RewardSuccess'"));
    EXPECT_EQ(HostCallbacks::PendingCount(), 0u);
    runner.Step();
    // Still one error after a second frame: the call was dropped, not kept for another try.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(HostCallbackTest, FakeHostAnswersFromItsScriptAndRecordsEveryCall)
{
    LogCapture capture;
    host.QueueAnswer("getChannel", std::string("oppo"));
    host.QueueAnswer("getChannel", std::string("vivo"));
    // A standing answer is not used up, so both age queries below get 12, while the two queued
    // channels serve one query each.
    host.SetAnswer("getAge", 12);
    host.QueueAnswer("getReward", 7); // wrong kind

    HostActivity& current = HostActivity::Current();
    EXPECT_EQ(current.GetChannel(), "oppo");
    EXPECT_EQ(current.GetChannel(), "vivo");
    EXPECT_EQ(current.GetChannel(), "none") << "the test-mode answer once the script runs out";
    EXPECT_EQ(current.GetAge(), 12);
    EXPECT_EQ(current.GetAge(), 12);
    EXPECT_FALSE(current.GetReward());
    current.ChangeState(3);
    current.ShowTip("当前金币或钻石不足！");
    current.Wuchu();
    current.Exit();

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "scripted answer to 'getReward' is of the wrong kind"));
    // The query with the wrong kind of answer is listed as well, because a call is recorded before
    // its answer is looked up.
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{"getChannel", "getChannel", "getChannel", "getAge",
                                                      "getAge", "getReward", "changeState(3)",
                                                      "showTip(当前金币或钻石不足！)", "wuchu", "exit"}));
    EXPECT_FALSE(Application::IsQuitRequested()) << "the fake only records";
}

struct StubCase
{
    const char* name;
    // A pointer, because HostActivity is abstract and the test framework copies the rows; copies
    // share one host.
    std::shared_ptr<HostActivity> host;
    bool reward;
    const char* channel;
    int age;
    bool adProj;
};

class HostStubs : public testing::TestWithParam<StubCase>
{
};

TEST_P(HostStubs, AnswerAndActWithoutAPhone)
{
    const StubCase& c = GetParam();
    HeadlessRunner runner;
    std::vector<std::string> log;
    // The stubs post to the default callback name, so the receiver has to sit on an object of that
    // name for the reward to arrive.
    runner.GetScene().CreateGameObject(DefaultHostCallbackObject).AddComponent<RewardReceiver>().log = &log;

    EXPECT_EQ(c.host->GetReward(), c.reward);
    EXPECT_EQ(c.host->GetChannel(), c.channel);
    EXPECT_EQ(c.host->GetAge(), c.age);
    EXPECT_EQ(c.host->GetAdProj(), c.adProj);
    EXPECT_EQ(c.host->GetStatus(), 0);
    EXPECT_EQ(c.host->GetPlan(), 0);

    c.host->OpenVideo();
    runner.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "reward"), 1) << "a video counts as watched at once";

    c.host->ChangeState(6);
    c.host->ShowTip("tip");
    // Checked just before Exit, so the quit request can only come from that call and not from the
    // commands above it.
    EXPECT_FALSE(Application::IsQuitRequested());
    c.host->Exit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostStubs,
    testing::Values(StubCase{"Desktop", std::make_shared<DesktopHost>(), true, "xiaomi", 8, true},
                    StubCase{"TestMode", std::make_shared<TestModeHost>(), false, "none", 18, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostActivityTest, DesktopStubIsTheDefaultAndComesBackAfterReset)
{
    HeadlessRunner runner;
    EXPECT_NE(dynamic_cast<DesktopHost*>(&HostActivity::Current()), nullptr);
    FakeHost fake;
    HostActivity::SetCurrent(&fake);
    EXPECT_EQ(&HostActivity::Current(), &fake);
    StaticReset::RunAll();
    // The reset clears the installed pointer while the fake is still alive, so nothing keeps
    // pointing at this local after the test.
    EXPECT_NE(&HostActivity::Current(), &fake);
}
