/*
 * Runs coroutines in steps across frames. An awaiter only leaves a WaitRequest in the promise;
 * once control is back in Resume, File reads that request and puts the state in one of three wait
 * lists, or starts the awaited child through Begin. The frame loop later has ResumeList go through
 * each list and resume what is due. Finish and Stop both end a routine, and the shared
 * RoutineState can outlive the coroutine frame, so lists and handles can still see that it
 * stopped.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

#include <algorithm>

Routine RoutinePromise::get_return_object()
{
    return Routine(Routine::Handle::from_promise(*this));
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle)
        handle.destroy();
}

// Returning void leaves the parent suspended and hands control back to Resume, whose call to File
// starts the child. The child is not resumed here, because it needs a RoutineState and an owner
// first.
void Routine::Awaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent)
{
    parent.promise().wait = WaitRequest{WaitKind::Routine, 0.0f, {}};
    parent.promise().child = child;
}

bool RoutineHandle::IsRunning() const
{
    std::shared_ptr<RoutineState> locked = state.lock();
    return locked && !locked->stopped;
}

namespace Wait
{
WaitAwaiter Frame()
{
    return {WaitRequest{WaitKind::Frame, 0.0f, {}}};
}

WaitAwaiter Seconds(float seconds)
{
    return {WaitRequest{WaitKind::Seconds, seconds, {}}};
}

WaitAwaiter Realtime(float seconds)
{
    return {WaitRequest{WaitKind::Realtime, seconds, {}}};
}

WaitAwaiter Until(std::function<bool()> predicate)
{
    return {WaitRequest{WaitKind::Until, 0.0f, std::move(predicate)}};
}

WaitAwaiter EndOfFrame()
{
    return {WaitRequest{WaitKind::EndOfFrame, 0.0f, {}}};
}

WaitAwaiter FixedStep()
{
    return {WaitRequest{WaitKind::FixedStep, 0.0f, {}}};
}
} // namespace Wait

RoutineScheduler::~RoutineScheduler()
{
    for (auto* list : {&fixedStepWaits, &frameWaits, &endOfFrameWaits})
        for (const std::shared_ptr<RoutineState>& state : *list)
            if (state->handle)
            {
                state->handle.destroy();
                state->handle = {};
            }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine::Handle body)
{
    return RoutineHandle(Begin(owner, body, nullptr));
}

std::shared_ptr<RoutineState> RoutineScheduler::Begin(Component& owner, Routine::Handle body,
                                                      std::shared_ptr<RoutineState> parent)
{
    auto state = std::make_shared<RoutineState>();
    state->handle = body;
    state->owner = &owner;
    state->parent = std::move(parent);
    // Listed before the first resume, so that a body calling StopAll on its owner also reaches
    // itself.
    owner.routines.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state)
{
    // Marks the frame as executing: Stop then only sets flags, because destroying a coroutine that
    // is not suspended is undefined.
    state->running = true;
    state->kind = WaitKind::None;
    state->handle.resume();
    state->running = false;

    RoutinePromise& promise = state->handle.promise();
    if (promise.error)
    {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        // The owner is null when the body stopped itself before throwing. The report comes before
        // Finish, which clears the owner.
        if (state->owner)
            ComponentHooks::Guard(*state->owner, "routine", [&] { std::rethrow_exception(error); });
        Finish(state);
        return;
    }
    // A stopped routine that has just suspended is dropped here, before File could queue it or use
    // its null owner.
    if (state->stopped || state->handle.done())
    {
        Finish(state);
        return;
    }
    File(state);
}

void RoutineScheduler::File(const std::shared_ptr<RoutineState>& state)
{
    RoutinePromise& promise = state->handle.promise();
    WaitRequest wait = std::move(promise.wait);
    // Reset so that a later suspension that sets no request reads as None instead of repeating
    // this wait; moving from the request leaves its kind unchanged.
    promise.wait = {};
    // Set before the switch because a child may run to its end inside Begin, and Finish resumes
    // the parent only when its kind is already Routine.
    state->kind = wait.kind;
    const FrameTime& time = runtime.GetTime();
    switch (wait.kind)
    {
    case WaitKind::Seconds:
        state->resumeAt = time.time + wait.seconds;
        frameWaits.push_back(state);
        break;
    case WaitKind::Realtime:
        state->resumeAt = time.unscaledTime + wait.seconds;
        frameWaits.push_back(state);
        break;
    case WaitKind::Until:
        state->predicate = std::move(wait.predicate);
        frameWaits.push_back(state);
        break;
    case WaitKind::FixedStep:
        fixedStepWaits.push_back(state);
        break;
    case WaitKind::EndOfFrame:
        endOfFrameWaits.push_back(state);
        break;
    case WaitKind::Routine:
        Begin(*state->owner, std::exchange(promise.child, {}), state);
        break;
    case WaitKind::None: // a bare co_await of something else: treat it as one frame
    case WaitKind::Frame:
        state->kind = WaitKind::Frame;
        frameWaits.push_back(state);
        break;
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state)
{
    Component* owner = state->owner;
    if (state->handle)
    {
        if (std::coroutine_handle<RoutinePromise> child = std::exchange(state->handle.promise().child, {}))
            child.destroy(); // awaited but never started
        state->handle.destroy();
        state->handle = {};
    }
    state->stopped = true;
    state->owner = nullptr;
    if (owner)
        std::erase(owner->routines, state);
    // A finished child hands control back to the routine that awaited it.
    if (std::shared_ptr<RoutineState> parent = std::exchange(state->parent, nullptr);
        parent && !parent->stopped && parent->handle && parent->kind == WaitKind::Routine)
        Resume(parent);
}

// Leaves any wait list entry in place; ResumeList drops it on its next pass.
void RoutineScheduler::Stop(RoutineState& state)
{
    if (state.stopped)
        return;
    state.stopped = true;
    state.parent = nullptr;
    if (Component* owner = std::exchange(state.owner, nullptr))
        std::erase_if(owner->routines,
                      [&](const std::shared_ptr<RoutineState>& each) { return each.get() == &state; });
    if (!state.running && state.handle) // a running routine is dropped when it next suspends
    {
        state.handle.destroy();
        state.handle = {};
    }
}

void RoutineScheduler::StopAll(Component& owner)
{
    // Works on a copy, since Stop erases from owner.routines, and the copy keeps each state alive
    // during the loop.
    std::vector<std::shared_ptr<RoutineState>> owned = owner.routines;
    for (const std::shared_ptr<RoutineState>& state : owned)
        Stop(*state);
}

bool RoutineScheduler::IsDue(const RoutineState& state) const
{
    const FrameTime& time = runtime.GetTime();
    switch (state.kind)
    {
    case WaitKind::Seconds:
        // Summed frame times can land just short of the target; the tolerance lets a 0.1 s wait at
        // 0.02 s per frame end on the fifth frame rather than the sixth.
        return time.time + FrameTime::Tolerance >= state.resumeAt;
    case WaitKind::Realtime:
        return time.unscaledTime + FrameTime::Tolerance >= state.resumeAt;
    case WaitKind::Until:
        return !state.predicate || state.predicate();
    default:
        return true;
    }
}

// Swaps the list out first, so a routine that waits again is filed into the now empty list and is
// not resumed twice in one pass. With A, B and C waiting, if A is due and waits again, B is not
// due and C was stopped, the list ends as B, A.
void RoutineScheduler::ResumeList(std::vector<std::shared_ptr<RoutineState>>& list, bool checkDue)
{
    std::vector<std::shared_ptr<RoutineState>> waiting = std::move(spare);
    waiting.clear();
    waiting.swap(list);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting.size(); ++i)
    {
        const std::shared_ptr<RoutineState>& state = waiting[i];
        if (state->stopped || !state->handle)
            continue;
        bool due = true;
        if (checkDue)
        {
            bool failed = true;
            ComponentHooks::Guard(*state->owner, "routine wait", [&] {
                due = IsDue(*state);
                failed = false;
            });
            if (failed) // a throwing condition would fail again every frame: end the routine
            {
                Stop(*state);
                continue;
            }
        }
        if (due && !state->stopped)
            Resume(state);
        else if (!state->stopped)
            waiting[kept++] = state;
    }
    waiting.resize(kept);
    // Routines filed while this list ran wait behind the ones that were already waiting.
    waiting.insert(waiting.end(), list.begin(), list.end());
    list.swap(waiting);
    waiting.clear();
    spare = std::move(waiting);
}

void RoutineScheduler::ResumeFixedStepWaits()
{
    ResumeList(fixedStepWaits, false);
}

void RoutineScheduler::ResumeFrameWaits()
{
    ResumeList(frameWaits, true);
}

void RoutineScheduler::ResumeEndOfFrameWaits()
{
    ResumeList(endOfFrameWaits, false);
}

// Adds the list sizes: a stopped routine counts until its list is next run, and a parent waiting
// for a child is not counted.
std::size_t RoutineScheduler::RunningCount() const
{
    return fixedStepWaits.size() + frameWaits.size() + endOfFrameWaits.size();
}
