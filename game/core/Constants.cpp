/*
 * Turns a scene value into the name it is loaded by.
 */
#include "game/core/Constants.h"

#include "engine/core/Format.h"

// SceneName knows only what is listed here, so a new member of Scenes needs its own entry.
constexpr EnumName<Constants::Scenes> SceneNames[] = {
    {Constants::Scenes::Menu, "Menu"},
    {Constants::Scenes::Game, "Game"},
    {Constants::Scenes::PerformanceDetecting, "PerformanceDetecting"},
    {Constants::Scenes::BonusGame, "BonusGame"},
};

std::string Constants::SceneName(Scenes scene)
{
    return EnumToName(SceneNames, scene);
}
