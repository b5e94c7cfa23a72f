#pragma once

// The screen the game draws on, in pixels. The windowed runner keeps it in step with the window;
// headless it is a virtual size (1920×1080 at 96 dots per inch unless a flag or test says otherwise).
class Screen
{
public:
    static int Width();
    static int Height();
    static float Dpi();
    // A size that is not positive is refused with a logged error and the old size kept.
    static void SetSize(int width, int height);
    static void SetDpi(float dotsPerInch);

    // Keep the display from dimming or sleeping while the game runs.
    static void SetKeepAwake(bool keepAwake);
    static bool IsKeptAwake();
};
