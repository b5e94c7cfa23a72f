/*
 * Records host calls, picks scripted answers and passes callbacks to the HostCallbacks queue, so
 * they reach the game at a later delivery and not inside the call.
 */
#include "engine/platform/FakeHost.h"

#include "engine/core/Log.h"
#include "engine/platform/HostCallbacks.h"

void FakeHost::Callback(const std::string& method, MethodArgument argument)
{
    HostCallbacks::Post(callbackObject, method, std::move(argument));
}

void FakeHost::OpenVideo()
{
    calls.push_back("openVideo");
    if (videosWatched)
        Callback("RewardSuccess");
}

FakeHost::Answer FakeHost::Ask(const std::string& method, Answer fallback)
{
    calls.push_back(method);
    Answer answer = fallback;
    if (auto queue = queued.find(method); queue != queued.end() && !queue->second.empty())
    {
        answer = std::move(queue->second.front());
        queue->second.pop_front();
    }
    else if (auto found = standing.find(method); found != standing.end())
        answer = found->second;
    // The fallback's variant index tells the expected kind: 7 queued for "getReward" has index 1
    // against 0 for bool. The bad queued answer is already used up.
    if (answer.index() != fallback.index())
    {
        Log::Error("FakeHost: scripted answer to '", method, "' is of the wrong kind; answering the default");
        return fallback;
    }
    return answer;
}
