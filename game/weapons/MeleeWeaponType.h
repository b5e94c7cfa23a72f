#pragma once

// How a melee weapon is held; the animator's "MeleeWeaponType" takes the number.
enum class MeleeWeaponType
{
    Hand = 0,
    Knife = 1,
    DoubleHand = 2,
    BattleAxe = 3,
};
