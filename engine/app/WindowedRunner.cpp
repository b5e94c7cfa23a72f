#include "engine/app/WindowedRunner.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/PlatformInput.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

WindowedRunner::WindowedRunner(const std::string& title, int width, int height)
    : context(title, width, height, true)
{
    if (!context.IsOpen())
        return;
    backend = std::make_unique<GlBackend>();
    if (!backend->IsReady())
        Log::Error("WindowedRunner: some GL programs did not build; what they draw is missing");
    runtime.GetTime().maximumDeltaTime = MaximumFrameDelta;
    RenderSystem& render = runtime.GetService<RenderSystem>();
    render.SetBackend(backend.get());
    render.SetScreenSize(context.GetWidth(), context.GetHeight());
    runtime.GetService<PlatformInput>().SetScreenSize(context.GetWidth(), context.GetHeight());
    gui = &runtime.GetService<GuiSystem>();
    gui->AttachWindow(context.GetWindow(), context.GetNativeContext());
    context.SetVSync(false); // the frame loop's own clock paces the game; under Xvfb vsync only stalls
    lastTicks = SDL_GetPerformanceCounter();
    open = true;
}

WindowedRunner::~WindowedRunner()
{
    if (!open)
        return;
    gui->DetachWindow();
    // The backend goes before the runtime; assets it uploaded then leave the card with the context.
    runtime.GetService<RenderSystem>().SetBackend(nullptr);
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
        {
            runtime.GetService<RenderSystem>().SetScreenSize(context.GetWidth(), context.GetHeight());
            runtime.GetService<PlatformInput>().SetScreenSize(context.GetWidth(), context.GetHeight());
        }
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
            runtime.GetService<PlatformInput>().HandleEvent(event);
    }
}

void WindowedRunner::Step()
{
    PollEvents();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float delta =
        static_cast<float>(static_cast<double>(now - lastTicks) / SDL_GetPerformanceFrequency());
    lastTicks = now;
    runtime.Step(delta);
    context.Present();
}

bool WindowedRunner::Run(int frames, const std::string& screenshotPath)
{
    if (!open)
        return false;
    RenderSystem& render = runtime.GetService<RenderSystem>();
    for (int frame = 0; !quitRequested && !Application::IsQuitRequested() && (frames <= 0 || frame < frames);
         ++frame)
    {
        if (!screenshotPath.empty() && frames > 0 && frame == frames - 1)
            render.RequestScreenshot(screenshotPath);
        Step();
    }
    return screenshotPath.empty() || render.WasLastScreenshotWritten();
}
