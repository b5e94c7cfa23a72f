#pragma once

#include <functional>
#include <string>

class RenderSystem;

// The frames of one run, the same for a window and for a headless run: they go on until they run
// out (0 or less: no limit) or a quit is asked for, and the last of them is written to the
// screenshot path when one is given.
struct FrameRun
{
    int frames = 0;              // frames to run
    std::string screenshotPath;  // a PNG of the last frame, when not empty
    std::function<void()> step;  // one frame
    std::function<bool()> ended; // asked before each frame besides the game's own quit; may be empty

    struct Result
    {
        int framesRun = 0;
        bool screenshotWritten = true; // true when none was asked for
    };
    Result Run(RenderSystem& render) const;
};
