#pragma once

#include "game/population/BaseNPC.h"

// The root of a human-shaped NPC.
class HumanoidNPC : public BaseNPC
{
public:
    // The blow of a robot's smash animation: only a fighting NPC smashes.
    void Smash();
};
