/*
 * Drives a Runtime with frame lengths given by the caller and keeps the manual clock, the random
 * seed, the screen size and optional off-screen drawing beside it. Step and Run both pass through
 * StepFrame, which moves the clock and then the runtime, while StepPhysics goes straight to the
 * runtime and leaves the clock alone.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"

HeadlessRunner::HeadlessRunner()
{
    StaticReset::RunAll(); // whatever an earlier run left behind
    Random::Global().SetSeed(Random::DefaultSeed);
}

HeadlessRunner::HeadlessRunner(const RunOptions& options) : HeadlessRunner()
{
    // Runs after the delegated constructor, whose default seed would otherwise replace the one
    // from the options.
    options.ApplySeedAndDataFolder();
    SetScreenSize(options.width, options.height);
}

HeadlessRunner::~HeadlessRunner()
{
    // The backend is declared after the runtime and so is destroyed before it; the runtime has to
    // let go of it here.
    if (backend)
    {
        if (GuiSystem* gui = runtime.FindService<GuiSystem>())
            gui->DetachWindow();
        runtime.GetService<RenderSystem>().SetBackend(nullptr);
    }
    StaticReset::RunAll();
}

bool HeadlessRunner::DrawOffscreen()
{
    if (backend)
        return true;
    // The surface takes the screen size in force at this call, so set the size first.
    offscreen = std::make_unique<GlContext>(GlContext::OffscreenSurface{screenWidth, screenHeight});
    if (!offscreen->IsOpen())
    {
        offscreenError = offscreen->GetError();
        // Leaves both pointers empty, so a later call tries again.
        offscreen.reset();
        return false;
    }
    backend = std::make_unique<GlBackend>();
    // Not fatal: drawing goes on with the programs that did build, and the call still returns
    // true.
    if (!backend->IsReady())
        Log::Error("HeadlessRunner: some GL programs did not build; what they draw is missing");
    runtime.GetService<RenderSystem>().SetBackend(backend.get());
    // The UI and the debug overlay are painted by the GUI pass, as in a window.
    runtime.GetService<GuiSystem>().AttachWindow(offscreen->GetWindow(), offscreen->GetNativeContext());
    return true;
}

void HeadlessRunner::StepFrame(float delta)
{
    // A delta of zero still runs a frame, but the clock stands still.
    if (delta > 0.0f)
        clock.AdvanceSeconds(delta);
    runtime.Step(delta);
}

void HeadlessRunner::Step(float delta)
{
    StepFrame(delta);
}

void HeadlessRunner::Step(int frames, float delta)
{
    for (int i = 0; i < frames; ++i)
        StepFrame(delta);
}

FrameRun::Result HeadlessRunner::Run(int frames, const std::string& screenshotPath)
{
    FrameRun run{frames, screenshotPath, [this] { StepFrame(DefaultDelta); }, {}};
    return run.Run(runtime.GetService<RenderSystem>());
}

void HeadlessRunner::StepPhysics(int steps)
{
    for (int i = 0; i < steps; ++i)
        runtime.StepPhysics();
}

void HeadlessRunner::SetTimeScale(float scale)
{
    Time::SetTimeScale(scale);
}

void HeadlessRunner::SetFixedDeltaTime(float seconds)
{
    Time::SetFixedDeltaTime(seconds);
}

void HeadlessRunner::SetSeed(std::uint32_t seed)
{
    Random::Global().SetSeed(seed);
}

void HeadlessRunner::SetScreenSize(int width, int height)
{
    // Both sides must be positive; 0x1080 changes neither.
    if (width <= 0 || height <= 0)
    {
        Log::Error("HeadlessRunner: screen size ", width, "x", height, " is not a screen; keeping ",
                   screenWidth, "x", screenHeight);
        return;
    }
    screenWidth = width;
    screenHeight = height;
    Screen::SetSize(width, height); // what game code reads
}
