#pragma once

#include "engine/app/FramePacer.h"
#include "engine/app/FrameRun.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlContext.h"

#include <memory>
#include <string>

class GlBackend;
class GuiSystem;
struct RunOptions;

// A game run in an SDL window with OpenGL 3.3: wall-clock frames, the GL renderer, the debug GUI and
// its overlay (F1 shows or hides it). Closing the window (or RequestQuit, or Application::Quit) ends Run
// after the frame in progress; the caller sends the quit notification (Application::NotifyQuit) while the
// runner lives.
//
//   WindowedRunner runner("herocity", 1280, 720);
//   if (!runner.IsOpen()) ...;               // no display: GetError() says why
//   runner.Run(60, "demo.png");              // 60 frames, then a PNG of the last one (FrameRun's rule)
class WindowedRunner
{
public:
    // A frame longer than this (a breakpoint, a dragged window) counts as this long.
    static constexpr float MaximumFrameDelta = 0.1f;

    // paced: wait for the display (see FramePacer); benchmarks run unpaced.
    WindowedRunner(const std::string& title, int width, int height, bool paced = true);
    // A launched run: a "herocity" window of the options' size, their seed and data folder.
    explicit WindowedRunner(const RunOptions& options);
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    bool IsOpen() const { return open; }
    const std::string& GetError() const { return context.GetError(); }
    Runtime& GetRuntime() { return runtime; }
    Scene& GetScene() { return runtime.GetActiveScene(); }

    // Frames until the window closes, a quit is asked for, or frames run out (0 or less: no limit).
    // With a screenshot path, the last frame is written there as PNG.
    FrameRun::Result Run(int frames, const std::string& screenshotPath = {});
    void Step(); // one frame: events, the frame loop with the time since the last frame, present
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

private:
    void FitScreen();
    void PollEvents();
    void ToggleOverlayOnF1(); // F1 shows or hides the frame-time overlay

    GlContext context;
    FramePacer pacer;
    Runtime runtime;
    std::unique_ptr<GlBackend> backend;
    GuiSystem* gui = nullptr;
    std::uint64_t lastTicks = 0;
    bool open = false;
    bool quitRequested = false;
};
