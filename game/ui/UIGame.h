#pragma once

#include "engine/core/Component.h"

// The root of the game's HUD: the canvas with the stat bars and the wanted level hangs under it.
class UIGame : public Component
{
};
