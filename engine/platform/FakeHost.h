#pragma once

#include "engine/core/MethodList.h"
#include "engine/platform/HostActivity.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// A host for tests: answers are scripted (a queue per query, then a standing answer), every call is
// recorded, and the host's callbacks are fired on demand.
//
//   FakeHost host;
//   HostActivity::SetCurrent(&host);
//   host.QueueAnswer("getChannel", std::string("oppo"));
//   ... game code asks ...
//   EXPECT_EQ(host.Calls(), (std::vector<std::string>{"getChannel", "changeState(3)"}));
//   host.Callback("RewardSuccess"); // delivered at the start of the next frame
class FakeHost final : public HostActivity
{
public:
    using Answer = std::variant<bool, int, std::string>;

    explicit FakeHost(std::string callbackObject = DefaultHostCallbackObject)
        : callbackObject(std::move(callbackObject))
    {
    }

    // The next answer to a query by its host name ("getReward" …); used once, in queue order.
    void QueueAnswer(const std::string& method, Answer answer)
    {
        queued[method].push_back(std::move(answer));
    }
    // The answer once the queue is empty (the test-mode values until set).
    void SetAnswer(const std::string& method, Answer answer) { standing[method] = std::move(answer); }
    // When set, openVideo is followed by "RewardSuccess", as when the player watches to the end.
    void SetVideosWatched(bool watched) { videosWatched = watched; }

    // Every call in order, by host name, with its argument: "changeState(3)", "showTip(text)".
    const std::vector<std::string>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    // Fires a host callback on the callback object.
    void Callback(const std::string& method, MethodArgument argument = {});

    bool GetReward() override { return std::get<bool>(Ask("getReward", false)); }
    std::string GetChannel() override
    {
        return std::get<std::string>(Ask("getChannel", std::string("none")));
    }
    int GetAge() override { return std::get<int>(Ask("getAge", 18)); }
    int GetStatus() override { return std::get<int>(Ask("getStatus", 0)); }
    bool GetAdProj() override { return std::get<bool>(Ask("getAdProj", false)); }
    int GetPlan() override { return std::get<int>(Ask("getPlan", 0)); }

    void OpenVideo() override;
    void ChangeState(int state) override { calls.push_back("changeState(" + std::to_string(state) + ")"); }
    void ShowTip(const std::string& text) override { calls.push_back("showTip(" + text + ")"); }
    void Wuchu() override { calls.push_back("wuchu"); }
    void Exit() override { calls.push_back("exit"); }
    void ClickYS() override { calls.push_back("clickYS"); }
    void MoreGame() override { calls.push_back("moreGame"); }
    void ClickAge() override { calls.push_back("clickAge"); }

private:
    // A scripted answer of the wrong kind is a broken test: it is logged and the fallback used.
    Answer Ask(const std::string& method, Answer fallback);

    std::string callbackObject;
    std::unordered_map<std::string, std::deque<Answer>> queued;
    std::unordered_map<std::string, Answer> standing;
    std::vector<std::string> calls;
    bool videosWatched = false;
};
