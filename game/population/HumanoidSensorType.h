#pragma once

// Which side of a smart NPC's body a small obstacle volume watches.
enum class HumanoidSensorType
{
    Front = 0,
    Right = 1,
    Left = 2,
};
