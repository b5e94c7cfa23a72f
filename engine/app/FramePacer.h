#pragma once

#include <chrono>
#include <functional>

// How a window's frames are paced. On a real display the game waits for the display's refresh
// (adaptive where offered: a late frame shows at once instead of waiting a whole refresh), else it
// sleeps to a cap of 60 frames a second, so it never burns a core and the GPU on frames no one
// sees. A display that reports no refresh rate is a virtual one (Xvfb), where waiting only stalls:
// there, and when a run asks for none (benchmarks, --unpaced), frames run as fast as they can.
class FramePacer
{
public:
    enum class Mode
    {
        Unpaced,
        AdaptiveVSync,
        VSync,
        SleepCap,
    };
    static constexpr double CapFramesPerSecond = 60.0;

    // trySwapInterval asks the GL context for a swap interval (-1 adaptive, 1 every refresh, 0 none)
    // and says whether it was taken; the last one asked is the one in force.
    static Mode Choose(bool paced, int refreshRate, const std::function<bool(int interval)>& trySwapInterval);

    explicit FramePacer(Mode mode = Mode::Unpaced) : mode(mode) {}
    Mode GetMode() const { return mode; }
    // Called after each present: under the sleep cap, waits until the next frame is due.
    void WaitForNextFrame();

private:
    Mode mode;
    std::chrono::steady_clock::time_point due;
};
