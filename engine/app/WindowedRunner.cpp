#include "engine/app/WindowedRunner.h"

#include "engine/app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputService.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

WindowedRunner::WindowedRunner(const std::string& title, int width, int height, bool paced)
    : context(title, width, height, true)
{
    StaticReset::RunAll(); // a run starts from the engine's first state, whatever ran before it
    if (!context.IsOpen())
        return;
    backend = std::make_unique<GlBackend>();
    if (!backend->IsReady())
        Log::Error("WindowedRunner: some GL programs did not build; what they draw is missing");
    runtime.GetTime().maximumDeltaTime = MaximumFrameDelta;
    runtime.GetService<RenderSystem>().SetBackend(backend.get());
    FitScreen();
    PlatformInput::OpenGamepads(); // pads already plugged in arrive as events, like later ones
    gui = &runtime.GetService<GuiSystem>();
    gui->AttachWindow(context.GetWindow(), context.GetNativeContext());
    pacer = FramePacer(FramePacer::Choose(
        paced, context.GetRefreshRate(), [this](int interval) { return context.SetSwapInterval(interval); }));
    lastTicks = SDL_GetPerformanceCounter();
    open = true;
}

WindowedRunner::WindowedRunner(const RunOptions& options)
    : WindowedRunner("herocity", options.width, options.height, options.paced)
{
    options.ApplySeedAndDataFolder();
}

WindowedRunner::~WindowedRunner()
{
    if (!open)
        return;
    gui->DetachWindow();
    // The backend goes before the runtime; assets it uploaded then leave the card with the context.
    runtime.GetService<RenderSystem>().SetBackend(nullptr);
}

// Game code, the UI, input and the renderer all read the Screen.
void WindowedRunner::FitScreen()
{
    Screen::SetSize(context.GetWidth(), context.GetHeight());
}

void WindowedRunner::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        {
            quitRequested = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            FitScreen();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Application::NotifyFocus(false);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Application::NotifyFocus(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            Application::NotifyPause(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)
            Application::NotifyPause(false);
        // A click on a debug panel is the panel's, not the game's.
        if (!gui->HandleEvent(event))
            runtime.GetService<InputService>().GetPlatform().HandleEvent(event);
    }
}

// Read from the frame's own latch, so a press toggles once however long the key is held.
void WindowedRunner::ToggleOverlayOnF1()
{
    if (runtime.GetService<InputService>().GetPlatform().GetKeyDown(KeyCode::F1))
        gui->SetOverlayVisible(!gui->IsOverlayVisible());
}

void WindowedRunner::Step()
{
    PollEvents();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float delta =
        static_cast<float>(static_cast<double>(now - lastTicks) / SDL_GetPerformanceFrequency());
    lastTicks = now;
    runtime.Step(delta);
    ToggleOverlayOnF1();
    context.Present();
    pacer.WaitForNextFrame();
}

FrameRun::Result WindowedRunner::Run(int frames, const std::string& screenshotPath)
{
    if (!open)
        return {0, screenshotPath.empty()};
    FrameRun run{frames, screenshotPath, [this] { Step(); }, [this] { return quitRequested; }};
    return run.Run(runtime.GetService<RenderSystem>());
}
