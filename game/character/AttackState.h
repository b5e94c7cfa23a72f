#pragma once

#include "game/character/MeleeAttackState.h"
#include "game/character/RangedAttackState.h"
#include "game/weapons/MeleeWeaponType.h"
#include "game/weapons/RangedWeaponType.h"

// What the body means to do with its weapon this physics step; its Human refreshes it every step and
// the animation driver turns it into animator parameters. A new record is all zero.
struct AttackState
{
    ::MeleeAttackState MeleeAttackState = static_cast<::MeleeAttackState>(0);
    ::RangedAttackState RangedAttackState = static_cast<::RangedAttackState>(0);
    ::RangedWeaponType RangedWeaponType = static_cast<::RangedWeaponType>(0);
    ::MeleeWeaponType MeleeWeaponType = static_cast<::MeleeWeaponType>(0);
    bool Aim = false;
    bool CanAttack = false;
};
