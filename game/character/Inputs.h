#pragma once

#include "engine/math/Vector2.h"

// What the player holds this physics step, read from the input channels; refilled every step.
struct Inputs
{
    bool crouch = false;
    Vector2 moveInput; // the stick as (right, forward)
    bool sprint = false;
    bool reset = false;
    bool jump = false;
    bool shootRope = false;
    bool fly = false;
};
