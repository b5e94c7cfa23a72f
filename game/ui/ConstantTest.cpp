#include "game/ui/Constant.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/controls/ControlButtonManager.h"
#include "game/ui/HostBridgeTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class ConstantTest : public testing::Test
{
protected:
    // The log's lines since the last Clear, info and above.
    std::vector<std::string> Lines() const
    {
        // Only the text is kept; the level of an entry plays no part in these comparisons.
        std::vector<std::string> lines;
        for (const LogEntry& entry : log.Entries())
            lines.push_back(entry.text);
        return lines;
    }

    HostBridgeTestKit kit;
    // Declared after kit, so it is constructed second and destroyed first.
    LogCapture log;
};

// The host's answers in every test here: each differs from both the test-mode answer and the
// bridge's starting cache wherever the type allows.
static void ScriptHost(FakeHost& host)
{
    // A bool cannot differ from both the cached true and the test answer false. False differs from
    // the cache here, and the recorded host calls tell the phone from test mode.
    host.SetAnswer("getReward", false);
    host.SetAnswer("getChannel", std::string("oppo"));
    host.SetAnswer("getAge", 12);
    host.SetAnswer("getStatus", 3);
    host.SetAnswer("getAdProj", false);
    host.SetAnswer("getPlan", 7);
}

// One bridge query with its answer and cache field turned into text, so a single table can hold
// bool, int and string queries.
struct Query
{
    // Also the name under which the fake host records the call.
    const char* method;
    std::function<std::string(Constant&)> ask;   // the answer, as text
    std::function<std::string(Constant&)> cache; // the cache field, as text
};

// Spelled "True" and "False" like the bridge's own log lines, so answers and lines read alike in
// the table.
const Query Reward{"getReward", [](Constant& c) { return std::string(c.getReward() ? "True" : "False"); },
                   [](Constant& c) { return std::string(c.bReward ? "True" : "False"); }};
const Query Channel{"getChannel", [](Constant& c) { return c.getChannel(); },
                    [](Constant& c) { return c.sChannel; }};
const Query Age{"getAge", [](Constant& c) { return std::to_string(c.getAge()); },
                [](Constant& c) { return std::to_string(c.nAge); }};
const Query Status{"getStatus", [](Constant& c) { return std::to_string(c.getStatus()); },
                   [](Constant& c) { return std::to_string(c.nStatus); }};
const Query AdProj{"getAdProj", [](Constant& c) { return std::string(c.getAdProj() ? "True" : "False"); },
                   [](Constant& c) { return std::string(c.bAdProj ? "True" : "False"); }};
const Query Plan{"getPlan", [](Constant& c) { return std::to_string(c.getPlan()); },
                 [](Constant& c) { return std::to_string(c.nPlan); }};

struct QueryCase
{
    const char* name;
    HostPlatform platform;
    const Query* query;
    std::string answer;
    // Differs from the starting cache in the phone rows only; test mode and the desktop never
    // write to it.
    std::string cacheAfter;
    std::string logLine; // the prefix and the answer held before the call
};

// For the age, which starts at 8 with a host that says 12: test mode answers 18 and keeps 8, the
// desktop answers 8, and the phone answers 12 and stores it. All three log 8, the value held
// before the call. For status and plan, test mode and desktop both give 0, so only the phone rows,
// 3 and 7, stand out.
const QueryCase QueryCases[] = {
    {"TestReward", HostPlatform::Test, &Reward, "False", "True", "getReward：True"},
    {"TestChannel", HostPlatform::Test, &Channel, "none", "xiaomi", "getChannel：xiaomi"},
    {"TestAge", HostPlatform::Test, &Age, "18", "8", "getAge：8"},
    {"TestStatus", HostPlatform::Test, &Status, "0", "0", "getStatus0"},
    {"TestAdProj", HostPlatform::Test, &AdProj, "False", "True", "getAdProjTrue"},
    {"TestPlan", HostPlatform::Test, &Plan, "0", "0", "getPlan0"},
    {"DesktopReward", HostPlatform::Desktop, &Reward, "True", "True", "getReward：True"},
    {"DesktopChannel", HostPlatform::Desktop, &Channel, "xiaomi", "xiaomi", "getChannel：xiaomi"},
    {"DesktopAge", HostPlatform::Desktop, &Age, "8", "8", "getAge：8"},
    {"DesktopStatus", HostPlatform::Desktop, &Status, "0", "0", "getStatus0"},
    {"DesktopAdProj", HostPlatform::Desktop, &AdProj, "True", "True", "getAdProjTrue"},
    {"DesktopPlan", HostPlatform::Desktop, &Plan, "0", "0", "getPlan0"},
    {"PhoneReward", HostPlatform::Phone, &Reward, "False", "False", "getReward：True"},
    {"PhoneChannel", HostPlatform::Phone, &Channel, "oppo", "oppo", "getChannel：xiaomi"},
    {"PhoneAge", HostPlatform::Phone, &Age, "12", "12", "getAge：8"},
    {"PhoneStatus", HostPlatform::Phone, &Status, "3", "3", "getStatus0"},
    {"PhoneAdProj", HostPlatform::Phone, &AdProj, "False", "False", "getAdProjTrue"},
    {"PhonePlan", HostPlatform::Phone, &Plan, "7", "7", "getPlan0"},
};

class ConstantQuery : public ConstantTest, public testing::WithParamInterface<QueryCase>
{
};

TEST_P(ConstantQuery, AnswersForItsPlatformAndLogsThePreviousAnswer)
{
    const QueryCase& row = GetParam();
    Constant& bridge = kit.AddBridge(row.platform);
    // Scripted on every platform, so that a query which wrongly reached the host would mostly show
    // in the answer and always in the calls.
    ScriptHost(kit.host);
    // Drops the "Constant Start" line of the bridge's creation.
    log.Clear();

    // Must come before the cache check, since it is this call that may change the cache.
    EXPECT_EQ(row.query->ask(bridge), row.answer);

    EXPECT_EQ(row.query->cache(bridge), row.cacheAfter);
    EXPECT_EQ(Lines(), std::vector<std::string>{row.logLine});
    std::vector<std::string> calls;
    // The expected list stays empty in the test and desktop rows.
    if (row.platform == HostPlatform::Phone)
        calls.push_back(row.query->method);
    EXPECT_EQ(kit.host.Calls(), calls) << "only the phone asks the host";
}

INSTANTIATE_TEST_SUITE_P(Platforms, ConstantQuery, testing::ValuesIn(QueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantTest, OnThePhoneEachQueryAsksAgainAndLogsTheLastAnswer)
{
    Constant& bridge = kit.AddBridge(HostPlatform::Phone);
    // Queued answers are handed out in order, one for each call, so a repeated answer from the
    // cache would show up as a second 3.
    kit.host.QueueAnswer("getStatus", 3);
    kit.host.QueueAnswer("getStatus", 5);
    log.Clear();

    EXPECT_EQ(bridge.getStatus(), 3);
    EXPECT_EQ(bridge.getStatus(), 5);

    // The first line holds the starting 0 and the second the 3 just fetched. The 5 is not logged,
    // as no later query follows.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"getStatus0", "getStatus3"}));
    EXPECT_EQ(kit.host.Calls(), (std::vector<std::string>{"getStatus", "getStatus"}));
}

struct CommandCase
{
    const char* name;
    HostPlatform platform;
    std::function<void(Constant&)> command;
    std::vector<std::string> lines; // the log
    std::vector<std::string> calls; // what the host heard
    // Defaults to false, so only the rows in which exit ends the game have to name it.
    bool quits = false;
};

// The argument shows up in both expectations: "changeState3" in the log and "changeState(3)" at
// the host.
const auto ChangeState = [](Constant& c) { c.changeState(3); };
const auto ShowTip = [](Constant& c) { c.showTip("Well done"); };
const auto Wuchu = [](Constant& c) { c.wuchu(); };
const auto Exit = [](Constant& c) { c.exit(); };
const auto ClickYS = [](Constant& c) { c.clickYS(); };
const auto MoreGame = [](Constant& c) { c.moreGame(); };
const auto ClickAge = [](Constant& c) { c.clickAge(); };

// In test mode showTip, wuchu and clickYS log nothing, while the other four commands still write
// their line; this follows the flag each one passes to Announce. On the desktop and the phone all
// seven log. Exit requests a quit everywhere but on the phone, where the host is told instead.
const CommandCase CommandCases[] = {
    {"TestChangeState", HostPlatform::Test, ChangeState, {"changeState3"}, {}},
    {"TestShowTip", HostPlatform::Test, ShowTip, {}, {}},
    {"TestWuchu", HostPlatform::Test, Wuchu, {}, {}},
    {"TestExit", HostPlatform::Test, Exit, {"exit"}, {}, true},
    {"TestClickYS", HostPlatform::Test, ClickYS, {}, {}},
    {"TestMoreGame", HostPlatform::Test, MoreGame, {"moreGame"}, {}},
    {"TestClickAge", HostPlatform::Test, ClickAge, {"clickAge"}, {}},
    {"DesktopChangeState", HostPlatform::Desktop, ChangeState, {"changeState3"}, {}},
    {"DesktopShowTip", HostPlatform::Desktop, ShowTip, {"showTip：Well done"}, {}},
    {"DesktopWuchu", HostPlatform::Desktop, Wuchu, {"wuchu"}, {}},
    // Nobody else ends a desktop game: EXIT quits it, as closing the window does.
    {"DesktopExit", HostPlatform::Desktop, Exit, {"exit"}, {}, true},
    {"DesktopClickYS", HostPlatform::Desktop, ClickYS, {"clickYS"}, {}},
    {"DesktopMoreGame", HostPlatform::Desktop, MoreGame, {"moreGame"}, {}},
    {"DesktopClickAge", HostPlatform::Desktop, ClickAge, {"clickAge"}, {}},
    {"PhoneChangeState", HostPlatform::Phone, ChangeState, {"changeState3"}, {"changeState(3)"}},
    {"PhoneShowTip", HostPlatform::Phone, ShowTip, {"showTip：Well done"}, {"showTip(Well done)"}},
    {"PhoneWuchu", HostPlatform::Phone, Wuchu, {"wuchu"}, {"wuchu"}},
    {"PhoneExit", HostPlatform::Phone, Exit, {"exit"}, {"exit"}}, // the host's exit dialog decides
    {"PhoneClickYS", HostPlatform::Phone, ClickYS, {"clickYS"}, {"clickYS"}},
    {"PhoneMoreGame", HostPlatform::Phone, MoreGame, {"moreGame"}, {"moreGame"}},
    {"PhoneClickAge", HostPlatform::Phone, ClickAge, {"clickAge"}, {"clickAge"}},
};

class ConstantCommand : public ConstantTest, public testing::WithParamInterface<CommandCase>
{
};

TEST_P(ConstantCommand, LogsAndSendsAsItsPlatformDoes)
{
    const CommandCase& row = GetParam();
    Constant& bridge = kit.AddBridge(row.platform);
    // Leaves only the command's own lines to compare.
    log.Clear();

    row.command(bridge);

    EXPECT_EQ(Lines(), row.lines);
    EXPECT_EQ(kit.host.Calls(), row.calls);
    // Checked in every row, so a command other than exit that asked to quit would fail as well.
    EXPECT_EQ(Application::IsQuitRequested(), row.quits);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ConstantCommand, testing::ValuesIn(CommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InstantVideoCase
{
    const char* name;
    HostPlatform platform;
};

const InstantVideoCase InstantVideoCases[] = {{"TestMode", HostPlatform::Test},
                                              {"Desktop", HostPlatform::Desktop}};

class ConstantInstantVideo : public ConstantTest, public testing::WithParamInterface<InstantVideoCase>
{
};

TEST_P(ConstantInstantVideo, GrantsAtOnceAndOnlyTheNewRequest)
{
    Constant& bridge = kit.AddBridge(GetParam().platform);
    int stale = 0;
    int granted = 0;
    // A listener from before the request, put there to show that openVideo clears the event before
    // adding its own grant.
    bridge.rewardEvent.Add([&stale] { ++stale; });

    bridge.openVideo([&granted] { ++granted; });

    // No frame is stepped in between: the grant has run by the time openVideo returns.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(stale, 0) << "a request replaces every listener";
    EXPECT_TRUE(kit.host.Calls().empty());
    // A second report of the same video finds no listener, because the grant removed itself on its
    // first run.
    bridge.rewardEvent.Raise();
    EXPECT_EQ(granted, 1) << "a grant runs once";
}

INSTANTIATE_TEST_SUITE_P(Platforms, ConstantInstantVideo, testing::ValuesIn(InstantVideoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the phone the grant waits for the host's "RewardSuccess", delivered at the next frame's start.
struct PhoneVideoCase
{
    const char* name;
    int requests;            // openVideo calls, each with its own grant
    int callbacks;           // "RewardSuccess" after them
    // The expected count for each request, in the order they were made.
    std::vector<int> grants; // per request
};

// With two requests the second clears the first one's grant, so a single callback gives {0, 1}.
// With one request and two callbacks, the first callback removes the grant and the second finds
// nothing to pay, which gives {1}.
const PhoneVideoCase PhoneVideoCases[] = {
    {"OneVideoReportedTwicePaysOnce", 1, 2, {1}},
    {"TwoRequestsThenOneCallbackPayTheSecond", 2, 1, {0, 1}},
    {"NoCallbackNoGrant", 1, 0, {0}},
};

class ConstantPhoneVideo : public ConstantTest, public testing::WithParamInterface<PhoneVideoCase>
{
};

TEST_P(ConstantPhoneVideo, GrantsOnTheHostsCallbackAtMostOncePerRequest)
{
    const PhoneVideoCase& row = GetParam();
    Constant& bridge = kit.AddBridge(HostPlatform::Phone);
    kit.runner.Step();
    // One counter per request. The lambda below captures the vector by reference and the index by
    // value, so each grant keeps its own slot after the loop moves on.
    std::vector<int> grants(row.requests, 0);
    for (int request = 0; request < row.requests; ++request)
        bridge.openVideo([&grants, request] { ++grants[request]; });
    // Every request reaches the host, even one whose grant a later request has replaced.
    EXPECT_EQ(kit.host.Calls(), std::vector<std::string>(row.requests, "openVideo"));
    EXPECT_EQ(grants, std::vector<int>(row.requests, 0)) << "nothing before the host answers";

    for (int callback = 0; callback < row.callbacks; ++callback)
    {
        kit.host.Callback("RewardSuccess");
        // Stepped after each callback, so two reports arrive in separate frames and the second
        // comes after the first has paid.
        kit.runner.Step();
    }

    EXPECT_EQ(grants, row.grants);
}

INSTANTIATE_TEST_SUITE_P(Requests, ConstantPhoneVideo, testing::ValuesIn(PhoneVideoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantTest, ANewRequestAfterAGrantGrantsAgain)
{
    Constant& bridge = kit.AddBridge(HostPlatform::Phone);
    kit.runner.Step();
    int first = 0;
    int second = 0;
    bridge.openVideo([&first] { ++first; });
    kit.host.Callback("RewardSuccess");
    kit.runner.Step();

    // Made after the first grant has removed itself. The second callback must pay this request
    // alone, which is why first is still expected to be 1 at the end.
    bridge.openVideo([&second] { ++second; });
    kit.host.Callback("RewardSuccess");
    kit.runner.Step();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ConstantTest, TheFirstLiveBridgeIsTheInstanceAndADestroyedOneGivesWayToTheNext)
{
    Constant& first = kit.AddBridge(HostPlatform::Desktop);
    // The channel serves as a name tag: on the desktop getChannel returns the cached field, so the
    // answer tells which bridge was reached.
    first.sChannel = "first";
    Constant& second = kit.AddBridge(HostPlatform::Desktop);
    second.sChannel = "second";
    EXPECT_EQ(&Constant::instance(), &first) << "a later bridge does not take over a live one";

    Object::Destroy(first.GetGameObject());
    // The destruction is given a frame to take effect before the next bridge is created; a bridge
    // registers itself in OnCreate only if no instance exists at that moment.
    kit.runner.Step();
    Constant& third = kit.AddBridge(HostPlatform::Desktop);
    third.sChannel = "third";

    EXPECT_EQ(Constant::instance().getChannel(), "third");
    int granted = 0;
    Constant::instance().openVideo([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);
}

TEST_F(ConstantTest, WithoutABridgeCallsAnswerAsTestModeAndSendNothing)
{
    PlatformFlags phone;
    phone.isAndroid = true;
    Application::SetFlags(phone);
    int granted = 0;

    EXPECT_EQ(Constant::instance().getChannel(), "none");
    EXPECT_EQ(Constant::instance().getAge(), 18);
    EXPECT_FALSE(Constant::instance().getReward());
    Constant::instance().openVideo([&granted] { ++granted; });
    Constant::instance().exit();
    Constant::instance().wuchu();

    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(kit.host.Calls().empty());
    int missing = 0;
    for (const LogEntry& entry : log.Entries())
        missing += entry.text == "Constant is not initialized";
    EXPECT_EQ(missing, 1) << "said once, not at every call";
}

TEST_F(ConstantTest, CreationIsLogged)
{
    // The log is not cleared after this call, since the line written during creation is the one
    // under test.
    kit.AddBridge(HostPlatform::Test);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Constant Start"});
}

struct AxisCase
{
    const char* name;
    HostPlatform platform;
    float from;
    float to;
    // An unsigned size, because it is used as the length of the expected list of calls.
    std::size_t wuchus; // sent by the move from `from` to `to`
};

// Only arriving at -1 or +1 is reported. Letting go, from 1 to 0, and stopping at 0.5 send
// nothing, and in test mode even a full press stays within the game.
const AxisCase AxisCases[] = {
    {"PhonePressedToMinusOne", HostPlatform::Phone, 0.0f, -1.0f, 1},
    {"PhonePressedToPlusOne", HostPlatform::Phone, 0.0f, 1.0f, 1},
    {"PhoneReleasedFromPlusOne", HostPlatform::Phone, 1.0f, 0.0f, 0},
    {"PhoneHalfway", HostPlatform::Phone, 0.0f, 0.5f, 0},
    {"TestModePressed", HostPlatform::Test, 0.0f, -1.0f, 0},
};

class ConstantAxis : public ConstantTest, public testing::WithParamInterface<AxisCase>
{
};

TEST_P(ConstantAxis, AFullPressOfAnAxisControlTellsTheHost)
{
    kit.AddBridge(GetParam().platform);
    ControlButtonManager& pedals =
        kit.runner.GetScene().CreateGameObject("Pedals").AddComponent<ControlButtonManager>();
    // Moving to the starting value can itself be a full press, as in the row that starts at 1, so
    // the calls are cleared after it and before the move under test.
    pedals.SetAxis(GetParam().from);
    kit.host.ClearCalls();

    pedals.SetAxis(GetParam().to);

    // A count of 0 builds an empty list, so the same line also checks that nothing was sent.
    EXPECT_EQ(kit.host.Calls(), std::vector<std::string>(GetParam().wuchus, "wuchu"));
    // The value must arrive whether or not the host was told. Exact comparison works because 0,
    // 0.5, 1 and -1 are exact in a float.
    EXPECT_EQ(pedals.GetValue(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Moves, ConstantAxis, testing::ValuesIn(AxisCases),
                         [](const auto& info) { return std::string(info.param.name); });
