#pragma once

// The player driver's state of the step; Default and Fly are the lasting ones.
enum class MoveState
{
    Default = 0,
    Aim = 1,
    Crouch = 2,
    Sprint = 3,
    Fly = 4,
    FlySprint = 5,
    FlyAim = 6,
};
