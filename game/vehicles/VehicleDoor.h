#pragma once

// Which door of a vehicle opens.
enum class VehicleDoor
{
    LeftDoor = 0,
    RightDoor = 1,
};
