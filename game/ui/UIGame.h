#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameObject;

// The root of the game's HUD: the canvas with the stat bars and the wanted level hangs under it.
class UIGame : public Component
{
public:
    Event<> OnPausePanelOpen;  // raised first thing in every pause, while the game still runs
    Ref<GameObject> BossHpBar; // the bar a boss's health shows on while one is about

    void Reflect(FieldVisitor& visitor) override;

    // Holds the game still for a modal screen.
    void Pause();
};
