/*
 * Lists the poses of the preview figure as an enum nested in a component that adds no behaviour of
 * its own.
 */
#pragma once

#include "engine/core/Component.h"

// Poses the shop's preview figure; its pose is the animator's integer "AnimationType".
class PrevewAnimationController : public Component
{
public:
    // A pose is passed on as its number, so a new one takes an unused number.
    enum class PreviewAnimType
    {
        None = -1,
        Idle = 0,
        Rifle = 1,
        Pistol = 2,
        Melee = 3,
        Shotgun = 4,
        Minigun = 5,
        RPG = 6,
        Braslet = 7,
        Body = 8,
        Hands = 9,
        Legs = 10,
        Knife = 11,
        BaseBoll = 12,
        ShowMeThatShit = 13,
        AXE = 14,
        IronFly = 15,
        ShootRope = 16,
        SuperLanding = 17,
        ClimbWalls = 18,
        SuperKick = 19,
        LaserTrans = 20,
    };
};
