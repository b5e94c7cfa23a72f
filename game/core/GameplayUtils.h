#pragma once

#include <string>

// Pausing the whole game and taking screenshots.
class GameplayUtils
{
public:
    static bool OnPause(); // the time scale is 0

    // Stops game time and mutes the running game's sounds. Pausing twice keeps the scale from before
    // the first pause, so one resume brings the game back at its own speed.
    static void PauseGame();
    static void ResumeGame();

    // A PNG of the screen, enlarged by superSize (below 1 counts as 1), written at the end of the frame
    // to the persistent data folder as "screen-<width>x<height>-<yyMMdd-hhmmss>.png"; gives its path.
    static std::string PerformScreenshot(int superSize = 0);

private:
    static float currentTimeScale; // the scale a resume restores
    static const bool currentTimeScaleReset;
};
