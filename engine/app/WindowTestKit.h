#pragma once

#include "engine/app/WindowedRunner.h"

#include <SDL.h>

// What tests in a real window (under Xvfb) share: waiting for the window's opening events and a
// left click pushed through SDL, as a desktop player's mouse would give it.
namespace WindowTestKit
{
// Frames a test waits at most for the window's opening events, each ending at the next event.
constexpr int MaxFramesForFocus = 500;
constexpr int FocusPollMilliseconds = 20;

// The window's own opening events (map, expose, focus) come from the X server in their own time; a
// late focus change would release a press, so input waits until the window holds the keyboard focus
// (the X server's last opening event), however slow the machine.
inline void WaitForFocus(WindowedRunner& runner)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int waited = 0;
    while (SDL_GetKeyboardFocus() != window && waited++ < MaxFramesForFocus)
    {
        SDL_WaitEventTimeout(nullptr, FocusPollMilliseconds);
        runner.Step();
    }
}

// A left press at a window pixel (from the top left), one frame, then its release and one frame.
inline void Click(WindowedRunner& runner, int x, int y)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
    runner.Step();
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);
    runner.Step();
}
} // namespace WindowTestKit
