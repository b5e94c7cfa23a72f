#pragma once

// What a ranged weapon in hand is doing.
enum class RangedAttackState
{
    None = -1,
    Idle = 0,
    Shoot = 1,
    Recharge = 2,
    ShootInFriendly = 3,
};
