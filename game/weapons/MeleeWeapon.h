#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "game/character/MeleeAttackState.h"
#include "game/weapons/MeleeWeaponType.h"
#include "game/weapons/Weapon.h"

#include <vector>

class MeleeDamageTrigger;
class Player;

// A weapon that strikes: fists, knives, bats, axes. Each attack animation carries a trigger that is
// open from a fifth of the animation to its end and hurts what it touches once per swing; the blows
// come from the animator's melee states through MeleeAttack, so the three Attack calls do nothing.
class MeleeWeapon : public Weapon
{
public:
    static constexpr float AlarmRange = 5.0f; // m

    struct MeleeAnim
    {
        MeleeAttackState AnimationState = MeleeAttackState::None;
        Ref<MeleeDamageTrigger> DamageTrigger;
        float AnimationLength = 0; // s
        void Reflect(FieldVisitor& visitor);
    };

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }
    void Reflect(FieldVisitor& visitor) override;

    void Init() override;
    void DeInit() override;
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // Idle during the cooldown, None without animations, else a random animation's state.
    MeleeAttackState GetMeleeAttackState();
    // The blow the animator's melee state asks for.
    void MeleeAttack(int attackState);
    // A faster attack-speed stat shortens the delay and the animations; a slower one never slows them.
    void UpdateStats(const Player& player);
    void UpdateDelay(float attackSpeed);
    void InitUpgrades();
    void DamageTriggerActivator(bool activate);
    void HitAlarm();
    void SetDamage(float newDamage);
    void SetRandom(Random& source) { random = &source; }

protected:
    void OnStart() override;

private:
    Routine SwitchTrigger(Ref<MeleeDamageTrigger> trigger, float delay, bool open);

    Random* random = &Random::Global();
    int animationRandom = 0;
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    float baseDelay = 0;
    std::vector<float> animationsLength;
    bool upgradesInited = false;
    Player* player = nullptr;
};
