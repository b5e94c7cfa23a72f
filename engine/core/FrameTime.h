#pragma once

#include <limits>

// The clocks of one runtime; Time reads the current runtime's. Seconds are kept in double so that
// long runs do not drift, and handed out as float like the rest of the game's numbers.
struct FrameTime
{
    // Due times are compared with this much slack: frame deltas are floats (0.02f is not 0.02), and
    // five of them must still reach a wait of 0.1 s.
    static constexpr double Tolerance = 1e-6;

    double time = 0.0;          // scaled seconds since the start
    double unscaledTime = 0.0;  // unscaled seconds since the start
    double realtime = 0.0;      // realtimeSinceStartup: a headless run advances it by the frame delta
    double fixedTime = 0.0;     // the physics clock: the time of the last physics step
    double levelLoadTime = 0.0; // time at the last single scene load
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    // A frame longer than this is cut to it (the windowed runner sets it; headless never cuts).
    float maximumDeltaTime = std::numeric_limits<float>::infinity();
    int frameCount = 0;
    bool inFixedStep = false; // inside physics hooks deltaTime is the fixed step and time the step's time
};
