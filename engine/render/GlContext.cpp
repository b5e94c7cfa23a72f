/*
 * Opens SDL video, a window and a GL context in that order and takes them down in reverse. Both
 * constructors run StartVideo and, only if it succeeds, Open; a step that fails stores its reason
 * in error and leaves context null. The other methods test window or context first, so they can be
 * called after a failure.
 */
#include "engine/render/GlContext.h"

#include <SDL.h>

#include <algorithm>

GlContext::GlContext(const std::string& title, int width, int height, bool visible)
{
    if (StartVideo(nullptr))
        Open(title, width, height, visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
}

GlContext::GlContext(OffscreenSurface surface)
{
    if (StartVideo("offscreen"))
        Open("offscreen", surface.width, surface.height, SDL_WINDOW_HIDDEN);
}

bool GlContext::StartVideo(const char* driver)
{
    // The driver is chosen only when video starts; the hint is dropped again at once, so that later
    // windows of this process choose their own.
    const bool choose = driver && SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (choose)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    // SDL counts these starts, so each successful one needs one SDL_QuitSubSystem; video closes
    // with its last user.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (choose)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
    {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    ownsVideo = true;
    return true;
}

void GlContext::Open(const std::string& title, int width, int height, std::uint32_t windowFlags)
{
    // SDL reads these while making the window and the context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | windowFlags);
    if (!window)
    {
        error = std::string("no window: ") + SDL_GetError();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        // The window stays set here, so GetWindow is not null although IsOpen is false; the
        // destructor still destroys it.
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window, context);
}

GlContext::~GlContext()
{
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    if (ownsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlContext::GetWidth() const
{
    // Asked afresh on each call, since a visible window can be resized; stays 0 without a window.
    int width = 0;
    int height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window, &width, &height);
    return width;
}

int GlContext::GetHeight() const
{
    int width = 0;
    int height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

bool GlContext::SetSwapInterval(int interval)
{
    // SDL applies the interval to the current context, so this one must be current.
    return context && SDL_GL_SetSwapInterval(interval) == 0;
}

int GlContext::GetRefreshRate() const
{
    SDL_DisplayMode mode;
    // SDL reports a failed lookup as a negative index; max turns -1 into 0, the first display.
    if (!window || SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void GlContext::Present()
{
    if (window)
        SDL_GL_SwapWindow(window);
}
