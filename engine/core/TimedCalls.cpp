/*
 * Schedules component methods by name and runs them as scaled time reaches them. Add checks the
 * request and appends an entry, the cancelling methods only mark entries, and RunDue picks due
 * entries one at a time and erases the marked ones at the end. Each owner's timedCallCount follows
 * its unmarked entries, so whatever adds or marks an entry must change the count with it.
 */
#include "engine/core/TimedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"

void TimedCalls::Add(Component& owner, std::string_view method, float delay, float period)
{
    // Only activity in the hierarchy counts; a disabled component on an active object may still
    // schedule.
    if (owner.IsDestroyed() || !owner.GetGameObject().IsActiveInHierarchy())
    {
        Log::Error("Invoke: ", owner.GetTypeName(), " on '", owner.GetName(), "' is ",
                   owner.IsDestroyed() ? "destroyed" : "inactive", "; '", method, "' is not scheduled");
        return;
    }
    if (!MethodList::For(owner).Find(method))
    {
        Log::Error("Invoke: ", owner.GetTypeName(), " on '", owner.GetName(), "' lists no method '", method,
                   "'; the call is not scheduled");
        return;
    }
    if (!(delay >= 0.0f))
        delay = 0.0f; // a negative delay means "now", as does NaN
    calls.push_back(Call{&owner, std::string(method), runtime.GetTime().time + delay, period, nextOrder++});
    ++owner.timedCallCount;
}

void TimedCalls::Cancel(Component& owner, std::string_view method)
{
    for (Call& call : calls)
        if (!call.cancelled && call.owner == &owner && call.method == method)
        {
            call.cancelled = true;
            hasCancelled = true;
            --owner.timedCallCount;
        }
}

void TimedCalls::CancelAll(Component& owner)
{
    for (Call& call : calls)
        if (!call.cancelled && call.owner == &owner)
        {
            call.cancelled = true;
            hasCancelled = true;
            --owner.timedCallCount;
        }
}

bool TimedCalls::IsPending(const Component& owner, std::string_view method) const
{
    for (const Call& call : calls)
        if (!call.cancelled && call.owner == &owner && call.method == method)
            return true;
    return false;
}

void TimedCalls::RunDue()
{
    double now = runtime.GetTime().time;
    // Entries added from here on get this order or a higher one and are skipped. Without the
    // limit, a method that schedules itself with no delay would keep this loop going forever, as
    // now does not advance.
    uint64_t limit = nextOrder;
    while (true)
    {
        // The size stands for "none found". The scan starts over after each call, because that
        // call may have added or cancelled entries.
        std::size_t next = calls.size();
        for (std::size_t i = 0; i < calls.size(); ++i)
        {
            const Call& call = calls[i];
            if (call.cancelled || call.order >= limit || call.due > now + FrameTime::Tolerance)
                continue;
            if (next == calls.size() || call.due < calls[next].due ||
                (call.due == calls[next].due && call.order < calls[next].order))
                next = i;
        }
        if (next == calls.size())
            break;
        Call& call = calls[next];
        // Owner and method are taken out first: the target may add calls, and growing the vector
        // would leave the reference to the entry dangling.
        Component& owner = *call.owner;
        std::string method = call.method;
        // The entry is settled before its method runs, so a repeating method can cancel itself and
        // a single one no longer counts as pending.
        if (call.period > 0.0f)
            call.due += call.period;
        else
        {
            call.cancelled = true;
            hasCancelled = true;
            --owner.timedCallCount;
        }
        if (const MethodList::Call* target = MethodList::For(owner).Find(method))
            ComponentHooks::Guard(owner, ("timed call " + method).c_str(), [&] { (*target)(owner, {}); });
    }
    if (hasCancelled)
        Compact();
}

void TimedCalls::Compact()
{
    std::erase_if(calls, [](const Call& call) { return call.cancelled; });
    hasCancelled = false;
}
