#pragma once

#include "game/character/MeleeAttackState.h"
#include "game/weapons/MeleeWeaponType.h"
#include "game/weapons/Weapon.h"

// A weapon that strikes: fists, knives, two-handed blades, axes.
class MeleeWeapon : public Weapon
{
public:
    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }
    void Reflect(FieldVisitor& visitor) override;

    // The next move of the combo; None or Idle when there is none.
    MeleeAttackState GetMeleeAttackState() const { return nextAttack; }
    void SetMeleeAttackState(MeleeAttackState state) { nextAttack = state; }

private:
    MeleeAttackState nextAttack = MeleeAttackState::PunchLeft1;
};
