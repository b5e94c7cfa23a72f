/*
 * Checks when and in what order routines resume, and what ends them. Two shared globals do the
 * measuring: steps counts the frames begun by Run, and trace collects labels in the order in which
 * routines and hooks ran. The fixture resets both and gives each test a fresh runner with one
 * object carrying a Host, on which the routines are started. A routine's first part runs within
 * StartRoutine, before frame 1.
 */
#include "engine/core/Routine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> trace;

// Traces its step hooks so routine resumptions can be placed within the frame.
class Host : public Component
{
public:
    bool traceHooks = false;

protected:
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }

private:
    void Note(const char* hook)
    {
        if (traceHooks)
            trace.push_back(hook);
    }
};

// Counts how many Steps ran before the routine resumed (the test sets `steps`).
int steps = 0;

Routine WaitOnce(std::function<WaitAwaiter()> wait, int& resumedAfter)
{
    co_await wait();
    resumedAfter = steps;
}

// The loop calls wait again after each resume, long after the caller's lambda temporary is gone,
// so the function is taken by value and lives in the coroutine frame.
Routine TraceEach(std::function<WaitAwaiter()> wait, const char* label)
{
    while (true)
    {
        co_await wait();
        trace.push_back(label);
    }
}

class RoutineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        trace.clear();
        steps = 0;
    }

    void Run(int frames, float delta)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Counted before the step, so a routine that resumes during the first frame reads 1.
            ++steps;
            runner.Step(delta);
        }
    }

    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Owner");
    Host& host = object.AddComponent<Host>();
};

// One row of the timing table. The expected count follows from the clock the wait uses: 0.1 s at
// scale 0.5 gains 0.01 s per 0.02 s frame and needs 10 frames, while frames of 0.008 s sum to
// 0.008, 0.016 and 0.024, so the first 0.02 s physics step falls in frame 3.
struct WaitCase
{
    const char* name;
    std::function<WaitAwaiter()> wait;
    float timeScale;
    float delta;
    int resumedAfter; // Steps run when it resumed; 0 = not within 20 frames
};

// Frames of 0.02 s unless a row says otherwise; the fixed step is 0.02 s.
const WaitCase WaitCases[] = {
    {"FrameIsTheNextFrame", [] { return Wait::Frame(); }, 1.0f, 0.02f, 1},
    {"SecondsReachedByFloatFrames", [] { return Wait::Seconds(0.1f); }, 1.0f, 0.02f, 5},
    {"SecondsAreScaled", [] { return Wait::Seconds(0.1f); }, 0.5f, 0.02f, 10},
    {"SecondsStopAtScaleZero", [] { return Wait::Seconds(0.1f); }, 0.0f, 0.02f, 0},
    {"RealtimeGoesOnAtScaleZero", [] { return Wait::Realtime(0.1f); }, 0.0f, 0.02f, 5},
    {"EndOfFrameGoesOnAtScaleZero", [] { return Wait::EndOfFrame(); }, 0.0f, 0.02f, 1},
    {"FixedStepWaitsForAPhysicsStep", [] { return Wait::FixedStep(); }, 1.0f, 0.008f, 3},
    {"FixedStepStopsAtScaleZero", [] { return Wait::FixedStep(); }, 0.0f, 0.02f, 0},
    {"UntilChecksEachFrame", [] { return Wait::Until([] { return steps >= 4; }); }, 1.0f, 0.02f, 4},
};

class RoutineWaits : public RoutineTest, public testing::WithParamInterface<WaitCase>
{
};
} // namespace

TEST_P(RoutineWaits, ResumeAtTheirFrame)
{
    runner.SetTimeScale(GetParam().timeScale);
    int resumedAfter = 0;
    host.StartRoutine(WaitOnce(GetParam().wait, resumedAfter));
    // A wait that does not end within these frames leaves resumedAfter at 0, as the scale zero
    // rows for scaled and fixed time expect.
    Run(20, GetParam().delta);
    EXPECT_EQ(resumedAfter, GetParam().resumedAfter);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaits, testing::ValuesIn(WaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The routines are started in another order than they appear in the trace, so the result shows
// their place in the frame and not the starting order.
TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame)
{
    host.traceHooks = true;
    host.StartRoutine(TraceEach([] { return Wait::EndOfFrame(); }, "EndOfFrame"));
    host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "Frame"));
    host.StartRoutine(TraceEach([] { return Wait::FixedStep(); }, "FixedStep"));
    Run(1, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"OnFixedUpdate", "FixedStep", "OnUpdate", "Frame",
                                               "OnLateUpdate", "EndOfFrame"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot)
{
    host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "tick"));
    host.SetEnabled(false);
    Run(2, 0.02f);
    EXPECT_EQ(trace.size(), 2u) << "a disabled component's routines go on";

    // No frame runs between the two calls, so the routine has to end on deactivation itself; the
    // count stays at 2 as nothing restarts it.
    object.SetActive(false);
    object.SetActive(true);
    Run(2, 0.02f);
    EXPECT_EQ(trace.size(), 2u) << "deactivation ended the routine for good";
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused)
{
    LogCapture capture;
    object.SetActive(false);
    RoutineHandle handle = host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "tick"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, StopByHandleLeavesTheOthers)
{
    RoutineHandle a = host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "a"));
    host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "b"));
    Run(1, 0.02f);
    host.StopRoutine(a);
    Run(1, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_FALSE(a.IsRunning());
}

// Stop only marks a routine that is executing, so the code up to the co_await still runs; the
// frame is destroyed once it suspends there.
Routine StopsItself(Component& owner)
{
    trace.push_back("before");
    owner.StopAllRoutines();
    trace.push_back("until the next wait");
    co_await Wait::Frame();
    trace.push_back("never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait)
{
    host.StartRoutine(StopsItself(host));
    Run(2, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "until the next wait"}));
}

// Waits first, so the exception is thrown inside a frame pass with another routine behind it in
// the same list.
Routine Fails()
{
    co_await Wait::Frame();
    throw std::runtime_error("lost the target");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine)
{
    LogCapture capture;
    host.StartRoutine(Fails());
    host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "tick"));
    Run(3, 0.02f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost the target"));
    EXPECT_TRUE(capture.Contains("on 'Owner'"));
    EXPECT_EQ(trace.size(), 3u);
}

Routine Child()
{
    trace.push_back("child starts");
    co_await Wait::Frame();
    trace.push_back("child ends");
}

Routine Parent()
{
    trace.push_back("parent starts");
    co_await Child();
    trace.push_back("parent resumes");
}

// The child's last part and the parent's continuation happen in the same step, since Finish
// resumes the parent directly.
TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds)
{
    host.StartRoutine(Parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}))
        << "runs at once to the first wait";
    Run(1, 0.02f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
}

// No tick is expected even in the first frame, though the frame waits run before Step flushes
// destroyed objects.
TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines)
{
    host.StartRoutine(TraceEach([] { return Wait::Frame(); }, "tick"));
    Object::Destroy(object);
    Run(3, 0.02f);
    EXPECT_TRUE(trace.empty());
}
