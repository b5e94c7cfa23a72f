#pragma once

#include "game/character/MeleeAttackState.h"
#include "game/weapons/MeleeWeaponType.h"
#include "game/weapons/Weapon.h"

class Player;

// A weapon that strikes: fists, knives, two-handed blades, axes. Its blows come from the animator's
// melee states through MeleeAttack; the three Attack calls of a weapon do nothing here.
class MeleeWeapon : public Weapon
{
public:
    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }
    void Reflect(FieldVisitor& visitor) override;

    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // The next move of the combo; None or Idle when there is none.
    MeleeAttackState GetMeleeAttackState() const { return nextAttack; }
    void SetMeleeAttackState(MeleeAttackState state) { nextAttack = state; }
    // The blow the animator's melee state asks for: it starts the cooldown and tells the holder.
    void MeleeAttack(int attackState);
    // A faster attack-speed stat shortens the delay; a slower one never lengthens it again.
    void UpdateStats(const Player& player);

protected:
    void OnStart() override;

private:
    MeleeAttackState nextAttack = MeleeAttackState::PunchLeft1;
    float baseDelay = 0;         // the delay the weapon starts with, before any stat
    float playerAttackSpeed = 0; // the fastest attack-speed stat applied so far
};
