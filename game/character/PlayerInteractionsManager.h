#pragma once

#include "engine/core/Component.h"

class Player;

// Knows the player of the moment, the one who gets into and out of vehicles.
class PlayerInteractionsManager : public Component
{
public:
    // The scene's manager, made on first use when the scene has none.
    static PlayerInteractionsManager& Instance();

    // The scene's player; null when there is none.
    ::Player* Player() const;
};
