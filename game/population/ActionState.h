#pragma once

// Where a fighting NPC stands in its fight: idle, going for its enemy, or running from it.
enum class ActionState
{
    None = 0,
    Waypoints = 1, // kept for the saved numbering; nothing enters it
    Enemy = 2,
    RunOut = 3,
};
