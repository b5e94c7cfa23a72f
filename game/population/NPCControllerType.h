#pragma once

// The behaviour controller kinds an NPC switches between.
enum class NPCControllerType
{
    None = -1,
    Simple = 0,
    Smart = 1,
    Pedestrian = 2,
    Boss = 3,
};

const char* ToString(NPCControllerType type);
