#pragma once

// The game's global switches.
class GameManager
{
public:
    static bool ShowDebugs; // debug lines of components that ask for it are written only while set
};
