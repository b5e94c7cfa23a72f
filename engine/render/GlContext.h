#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

// An SDL window with an OpenGL 3.3 core context made current: the windowed runner's screen, or a hidden
// one for tests and benchmarks. Where no display opens (CI without Xvfb) IsOpen is false and the reason is
// in GetError; nothing is logged as an error, since callers decide whether that is one.
class GlContext
{
public:
    GlContext(const std::string& title, int width, int height, bool visible);
    // Draws into a surface of SDL's offscreen video driver (EGL) instead, for pictures of a run without
    // any display. A process whose video already runs on another driver gets a hidden window of it.
    struct OffscreenSurface
    {
        int width = 0;
        int height = 0;
    };
    explicit GlContext(OffscreenSurface surface);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool IsOpen() const { return context != nullptr; }
    const std::string& GetError() const { return error; }
    SDL_Window* GetWindow() const { return window; }
    void* GetNativeContext() const { return context; }
    // The drawable size in pixels (can differ from the window size on high-density screens).
    int GetWidth() const;
    int GetHeight() const;
    // Frames per swap: -1 adaptive (a late frame shows at once), 1 every refresh, 0 never waits.
    // False when the driver refuses it.
    bool SetSwapInterval(int interval);
    int GetRefreshRate() const; // of the window's display, in Hz; 0 where it reports none
    void Present();

private:
    bool StartVideo(const char* driver); // null: the platform's own
    void Open(const std::string& title, int width, int height, std::uint32_t windowFlags);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::string error;
    bool ownsVideo = false;
};
