#pragma once

#include "engine/app/RunOptions.h"

#include <functional>

class SceneManager;

// Starts one run of the game from its options: in a window when one opens (else headless, with a
// warning), the first scene, the frames and the screenshot. Returns the program's exit code.
//
//   return Launcher::Launch(flags->options);
struct Launcher
{
    static constexpr int ExitOk = 0;
    static constexpr int ExitScreenshotFailed = 1;
    static constexpr int ExitBadStart = 2; // malformed flags, or a first scene that does not load
    // Enough frames for a headless run to load, settle and show a few seconds of play.
    static constexpr int DefaultHeadlessFrames = 300;

    // beforeStart: what the program adds to the run before its first scene loads (start-up hooks).
    using BeforeStart = std::function<void(SceneManager& scenes)>;

    static int Launch(const RunOptions& options, const BeforeStart& beforeStart = {});
};
