#pragma once

#include "game/core/Constants.h"

// What the game remembers across scene changes for the whole run. The first touch sets the level to
// 1 and keeps the display awake, so the screen never dims while the game runs.
class MApplication
{
public:
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    // A one-shot message to the next menu start: set by a scene change, consumed by the menu.
    static Constants::MenuState GetMenuState();
    static void SetMenuState(Constants::MenuState state);

private:
    static void Touch();
    static void Reset();

    static const bool resetRegistered;

    static bool touched;
    static int currentLevel;
    static Constants::MenuState menuState;
};
