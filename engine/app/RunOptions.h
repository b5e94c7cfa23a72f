#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How one run of the game goes, windowed or headless: what the command line asks for (LaunchFlags)
// or what a test sets. Both runners take it whole, so a flag never reaches only one of them.
struct RunOptions
{
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    // The largest screen a run takes: a side a GL framebuffer can have, and a last frame that a
    // screenshot holds in memory (a quarter of a gigabyte of RGBA).
    static constexpr int MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = 8192 * 8192;

    bool headless = false;
    std::optional<std::uint32_t> seed; // Random::Global()'s seed; its default seed when empty
    std::string dataDir;               // where saved progress lives; the user's data folder when empty
    int width = DefaultWidth;          // the window's, or the virtual screen's, size in pixels
    int height = DefaultHeight;
    std::string scene;      // the first scene; Project.json's firstScene when empty
    int frames = 0;         // frames to run; 0 runs until a quit (a headless run has a default)
    std::string screenshot; // a PNG of the last frame, when given
    bool paced = true;      // a window waits for its display (FramePacer); off for measuring

    // The seed (or the default one) and the data folder, into the engine; a runner calls it once
    // the engine is back to its first state.
    void ApplySeedAndDataFolder() const;
};
