#include "engine/app/FramePacer.h"

#include <thread>

FramePacer::Mode FramePacer::Choose(bool paced, int refreshRate,
                                    const std::function<bool(int interval)>& trySwapInterval)
{
    if (paced && refreshRate > 0)
    {
        if (trySwapInterval(-1))
            return Mode::AdaptiveVSync;
        if (trySwapInterval(1))
            return Mode::VSync;
    }
    trySwapInterval(0);
    return paced && refreshRate > 0 ? Mode::SleepCap : Mode::Unpaced;
}

void FramePacer::WaitForNextFrame()
{
    if (mode != Mode::SleepCap)
        return;
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / CapFramesPerSecond));
    const Clock::time_point now = Clock::now();
    // A late frame (or the first) starts the rhythm again from now: a hitch is never paid back
    // with a burst of unpaced frames.
    if (due <= now)
        due = now;
    else
        std::this_thread::sleep_until(due);
    due += period;
}
