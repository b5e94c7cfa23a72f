#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// Routines are C++20 coroutines that a component runs across frames:
//
//   Routine Spinner::Blink()
//   {
//       co_await Wait::Seconds(0.5f);
//       while (true)
//       {
//           Flip();
//           co_await Wait::Frame();
//       }
//   }
//   ...
//   StartRoutine(Blink());
//
// StartRoutine runs the body at once up to its first co_await. Where each wait resumes in the frame:
//   Wait::FixedStep()      after the next physics step's contact hooks
//   Wait::Frame()          the next frame, after OnUpdate
//   Wait::Seconds(s)       after OnUpdate of the first frame at which s scaled seconds have passed
//   Wait::Realtime(s)      the same in unscaled time (goes on at time scale 0)
//   Wait::Until(pred)      after OnUpdate of the first frame at which pred() is true (checked each frame)
//   Wait::EndOfFrame()     after drawing, at the end of the frame (goes on at time scale 0)
//   co_await OtherRoutine() runs the other routine on the same component and resumes when it ends.
// An exception escaping a routine is logged and ends that routine only.

enum class WaitKind
{
    None,
    Frame,
    Seconds,
    Realtime,
    Until,
    EndOfFrame,
    FixedStep,
    Routine,
};

struct WaitRequest
{
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

class Routine;
struct RoutineState;

// The promise of Routine; only the scheduler reads it.
struct RoutinePromise
{
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitRequest wait;
    std::coroutine_handle<RoutinePromise> child; // the nested routine to start, for WaitKind::Routine
    std::exception_ptr error;
};

// A routine not yet handed to StartRoutine; destroying it unstarted drops its body.
class Routine
{
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle, {}); }

    // co_await OtherRoutine(): runs it as a child on the same component.
    struct Awaiter
    {
        Handle child;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle handle;
};

// The scheduler's record of one running routine.
struct RoutineState
{
    Routine::Handle handle;
    class Component* owner = nullptr; // cleared when the routine stops
    WaitKind kind = WaitKind::None;
    double resumeAt = 0.0; // for Seconds (scaled) and Realtime (unscaled)
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> parent; // resumed when this child ends
    bool running = false;
    bool stopped = false;
};

// Names one started routine for StopRoutine; empty when the start was refused.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    std::shared_ptr<RoutineState> Lock() const { return state.lock(); }

private:
    std::weak_ptr<RoutineState> state;
};

// The awaitable of every Wait:: request.
struct WaitAwaiter
{
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> routine)
    {
        routine.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};

namespace Wait
{
WaitAwaiter Frame();
WaitAwaiter Seconds(float seconds);
WaitAwaiter Realtime(float seconds);
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter EndOfFrame();
WaitAwaiter FixedStep();
} // namespace Wait
