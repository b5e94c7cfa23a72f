/*
 * Answers each clock question from the current runtime's FrameTime, fetched anew on each call, so
 * nothing is kept here from one runtime to the next. Getters go through Clocks and fall back to a
 * fixed value when there is no runtime. Setters refuse a bad value first and then go through
 * MutableClocks, which logs when there is nothing to change.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace
{
const FrameTime* Clocks()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetTime() : nullptr;
}

FrameTime* MutableClocks(const char* what)
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        Log::Error("Time::", what, ": no runtime is running; ignored");
    return runtime ? &runtime->GetTime() : nullptr;
}
} // namespace

float Time::DeltaTime()
{
    const FrameTime* clocks = Clocks();
    if (!clocks)
        return 0.0f;
    return clocks->inFixedStep ? clocks->fixedDeltaTime : clocks->deltaTime;
}

float Time::UnscaledDeltaTime()
{
    const FrameTime* clocks = Clocks();
    return clocks ? clocks->unscaledDeltaTime : 0.0f;
}

float Time::FixedDeltaTime()
{
    const FrameTime* clocks = Clocks();
    return clocks ? clocks->fixedDeltaTime : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // Negated rather than written as <= 0, because NaN fails every ordered comparison and must be
    // refused too.
    if (!(seconds > 0.0f))
    {
        Log::Error("Time::SetFixedDeltaTime: ", seconds, " s is not a positive step; keeping ",
                   FixedDeltaTime(), " s");
        return;
    }
    if (FrameTime* clocks = MutableClocks("SetFixedDeltaTime"))
        clocks->fixedDeltaTime = seconds;
}

double Time::CurrentTimeAsDouble()
{
    const FrameTime* clocks = Clocks();
    if (!clocks)
        return 0.0;
    return clocks->inFixedStep ? clocks->fixedTime : clocks->time;
}

float Time::CurrentTime()
{
    // Narrowing costs precision as the run grows: from 131072 s, about 36 hours, neighbouring
    // floats lie 1/64 s apart. Long-running arithmetic should stay with the double.
    return static_cast<float>(CurrentTimeAsDouble());
}

float Time::UnscaledTime()
{
    const FrameTime* clocks = Clocks();
    return clocks ? static_cast<float>(clocks->unscaledTime) : 0.0f;
}

float Time::FixedTime()
{
    const FrameTime* clocks = Clocks();
    return clocks ? static_cast<float>(clocks->fixedTime) : 0.0f;
}

float Time::TimeSinceLevelLoad()
{
    const FrameTime* clocks = Clocks();
    // Subtracted as stored and narrowed last, so a short time since the load stays fine-grained
    // late in a long run.
    return clocks ? static_cast<float>(clocks->time - clocks->levelLoadTime) : 0.0f;
}

float Time::RealtimeSinceStartup()
{
    const FrameTime* clocks = Clocks();
    return clocks ? static_cast<float>(clocks->realtime) : 0.0f;
}

int Time::FrameCount()
{
    const FrameTime* clocks = Clocks();
    return clocks ? clocks->frameCount : 0;
}

float Time::TimeScale()
{
    const FrameTime* clocks = Clocks();
    // Falls back to 1, the neutral factor, where the clocks fall back to 0.
    return clocks ? clocks->timeScale : 1.0f;
}

void Time::SetTimeScale(float scale)
{
    // Zero passes here, unlike in the duration setters, since stopped scaled time is a valid
    // state.
    if (!(scale >= 0.0f))
    {
        Log::Error("Time::SetTimeScale: ", scale, " is not a scale; keeping ", TimeScale());
        return;
    }
    if (FrameTime* clocks = MutableClocks("SetTimeScale"))
        clocks->timeScale = scale;
}

float Time::MaximumDeltaTime()
{
    const FrameTime* clocks = Clocks();
    return clocks ? clocks->maximumDeltaTime : 0.0f;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (!(seconds > 0.0f))
    {
        Log::Error("Time::SetMaximumDeltaTime: ", seconds, " s is not a positive duration; ignored");
        return;
    }
    if (FrameTime* clocks = MutableClocks("SetMaximumDeltaTime"))
        clocks->maximumDeltaTime = seconds;
}
