#pragma once

// The current runtime's clocks (see FrameTime). Inside OnFixedUpdate and the other physics-step
// work, DeltaTime() is the fixed step and CurrentTime() the step's time. At time scale 0 frames go
// on with DeltaTime() 0 while physics steps, scaled waits and timed calls stop. Without a runtime
// every clock reads 0.
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds); // must be positive; anything else is refused with a log
    static float CurrentTime();                   // scaled seconds since the start ("time")
    static double CurrentTimeAsDouble();
    static float UnscaledTime();
    static float FixedTime();
    static float TimeSinceLevelLoad();
    static float RealtimeSinceStartup();
    static int FrameCount(); // frames completed so far
    static float TimeScale();
    static void SetTimeScale(float scale); // 0 or more; NaN or negative is refused with a log
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};
