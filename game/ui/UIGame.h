#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The root of the game's HUD: the canvas with the stat bars and the wanted level hangs under it.
class UIGame : public Component
{
public:
    Event<> OnPausePanelOpen; // raised first thing in every pause, while the game still runs

    // Holds the game still for a modal screen.
    void Pause();
};
