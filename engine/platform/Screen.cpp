/*
 * Keeps the screen's size, density and keep-awake wish in one shared State, which the setters
 * check and the getters read, and which a registered reset returns to its defaults.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <SDL.h>

namespace
{
struct State
{
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    bool keepAwake = false;
};

State& GetState()
{
    static State state;
    return state;
}

const bool stateReset = StaticReset::Register([] { GetState() = State(); });
} // namespace

int Screen::Width()
{
    return GetState().width;
}

int Screen::Height()
{
    return GetState().height;
}

float Screen::Dpi()
{
    return GetState().dpi;
}

void Screen::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("Screen: size ", width, "x", height, " is not a screen; keeping ", GetState().width, "x",
                   GetState().height);
        return;
    }
    GetState().width = width;
    GetState().height = height;
}

void Screen::SetDpi(float dotsPerInch)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negatives.
    if (!(dotsPerInch > 0.0f))
    {
        Log::Error("Screen: ", dotsPerInch, " dots per inch is not a density; keeping ", GetState().dpi);
        return;
    }
    GetState().dpi = dotsPerInch;
}

void Screen::SetKeepAwake(bool keepAwake)
{
    // Stored before the video check, so IsKeptAwake reports the request even when SDL has no video
    // running.
    GetState().keepAwake = keepAwake;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return; // headless: there is no display to keep on
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Screen::IsKeptAwake()
{
    return GetState().keepAwake;
}
