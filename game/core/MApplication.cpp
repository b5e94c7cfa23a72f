/*
 * Keeps a level and a menu state in statics, with each getter and setter passing through Touch,
 * whose first call does the one-time setup; Reset brings back the state before that call.
 */
#include "game/core/MApplication.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/Screen.h"

bool MApplication::touched = false;
int MApplication::currentLevel = 1;
Constants::MenuState MApplication::menuState = Constants::MenuState::None;

const bool MApplication::resetRegistered = StaticReset::Register(&MApplication::Reset);

int MApplication::GetCurrentLevel()
{
    Touch();
    return currentLevel;
}

void MApplication::SetCurrentLevel(int level)
{
    // Touch comes first: on the first use it sets the level to 1, which would overwrite a level
    // stored before it.
    Touch();
    currentLevel = level;
}

Constants::MenuState MApplication::GetMenuState()
{
    Touch();
    return menuState;
}

void MApplication::SetMenuState(Constants::MenuState state)
{
    Touch();
    menuState = state;
}

void MApplication::Touch()
{
    if (touched)
        return;
    touched = true;
    currentLevel = 1;
    Screen::SetKeepAwake(true);
}

void MApplication::Reset()
{
    touched = false;
    currentLevel = 1;
    menuState = Constants::MenuState::None;
}
