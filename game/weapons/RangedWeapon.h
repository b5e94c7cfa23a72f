#pragma once

#include "game/character/RangedAttackState.h"
#include "game/weapons/RangedWeaponType.h"
#include "game/weapons/Weapon.h"

// A weapon that shoots.
class RangedWeapon : public Weapon
{
public:
    ::RangedWeaponType RangedWeaponType = ::RangedWeaponType::Pistol;
    int AmmoCount = 0;

    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }
    void Reflect(FieldVisitor& visitor) override;

    ::RangedAttackState GetRangedAttackState() const { return attackState; }
    void SetRangedAttackState(::RangedAttackState state) { attackState = state; }

private:
    ::RangedAttackState attackState = ::RangedAttackState::Idle;
};
