#pragma once

#include "engine/core/Component.h"

// Experience and levels of the player.
class LevelManager : public Component
{
public:
    static LevelManager& Instance(); // found in the scene, or made on first use

    // Adds exp to the player's experience; useVIPmult asks for the VIP bonus.
    void AddExperience(int exp, bool useVIPmult);
};
