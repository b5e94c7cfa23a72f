#pragma once

// How an NPC meets violence once it turns smart: flees, stands its ground, or looks for a fight.
enum class ActionType
{
    Coward = 0,
    Neutral = 1,
    Agressive = 2,
};
