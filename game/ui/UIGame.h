#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameObject;

// The root of the game's HUD: the canvas with the stat bars and the wanted level hangs under it.
class UIGame : public Component
{
public:
    // The level's HUD found in the scene; null in a scene without one.
    static UIGame* Instance();

    Event<> OnPausePanelOpen;  // raised first thing in every pause, while the game still runs
    Event<> OnExitInMenu;      // raised as the player leaves the level for the menu
    Ref<GameObject> BossHpBar; // the bar a boss's health shows on while one is about

    void Reflect(FieldVisitor& visitor) override;

    // Holds the game still for a modal screen.
    void Pause();
};
