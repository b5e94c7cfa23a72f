/*
 * Stores timed lines and, in a frame phase registered for as long as the object lives, passes them
 * to the render system and removes the finished ones.
 */
#include "engine/render/DebugLines.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

DebugLines::DebugLines(Runtime& runtime) : runtime(runtime)
{
    phase = runtime.AddPhase(FrameSlot::DebugLines, "DebugLines", [this] { Hand(); });
}

DebugLines::~DebugLines()
{
    runtime.RemovePhase(phase);
}

void DebugLines::Add(LineBatch line, float seconds)
{
    lines.push_back({std::move(line), runtime.GetTime().realtime + std::max(0.0f, seconds), false});
}

void DebugLines::Hand()
{
    RenderSystem& render = runtime.GetService<RenderSystem>();
    const double now = runtime.GetTime().realtime;
    for (TimedLine& timed : lines)
        if (!timed.drawn || timed.until >= now)
        {
            render.AddFrameLine(timed.line);
            timed.drawn = true;
        }
    // A zero-second line added at 5.0 and first handed over at 5.1 is drawn once, then removed
    // here.
    std::erase_if(lines, [now](const TimedLine& timed) { return timed.drawn && timed.until <= now; });
}
