#pragma once

#include <string>

// The game's scene names and the menu page a scene change asks for.
class Constants
{
public:
    // A scene is loaded by the member's name.
    enum class Scenes
    {
        Menu = 0,
        Game = 1,
        PerformanceDetecting = 2,
        BonusGame = 3, // where a weak device's player may go instead of the city
    };

    // The page the menu opens when its scene next starts.
    enum class MenuState
    {
        None = 0,
        Levels = 1,
    };

    static std::string SceneName(Scenes scene);
};
