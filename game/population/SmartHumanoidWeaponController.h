#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/AttackState.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponArchetype.h"

#include <vector>

class AudioSource;
class BaseNPC;
class GameObject;
class HitEntity;
class WeaponForSmartHumanoidNPC;

// A smart NPC's hands: it borrows its model's weapon set from the pool, keeps one weapon active by
// archetype, tells the animator each frame what to play and records whom to attack. The animation
// itself releases the shot or the blow.
class SmartHumanoidWeaponController : public Component
{
public:
    bool DebugLog = false;
    Ref<AudioSource> WeaponAudio;
    std::vector<Ref<Weapon>> Weapons; // the current set's, in its order

    void Reflect(FieldVisitor& visitor) override;

    // A model without a set, or a set without weapons, is logged once by name and fights unarmed.
    void Init(BaseNPC& controlledNPC);
    void DeInit();

    const AttackState& UpdateAttackState(bool attack);
    // Only records the victim: the animation releases the attack.
    void Attack(HitEntity* entity);
    void InvokedAttack();
    // For animation events that release the attack themselves.
    void AttackWithWeapon() { InvokedAttack(); }
    void MeleeWeaponAttack(int attackState);
    // True at once for the current archetype; else the first weapon of it that can fight becomes current.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    bool HaveWeaponWithArchetype(WeaponArchetype archetype) const;
    bool CheckCurrentWeaponAmmoExist() const;
    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    bool CurrentIs(WeaponArchetype archetype) const;
    HitEntity* RecordedVictim() const;
    // The gun stays out of sight while its holder climbs out of a vehicle.
    void HideWeapon();
    void ShowWeapon();

protected:
    void OnEnable() override;

private:
    void ChangeWeapon(Weapon& newWeapon);
    void InitWeapon(Weapon& newWeapon);
    void DeInitWeapon();
    void OnPerformAttack(Weapon& weapon);
    void OnInflictDamage(Weapon& weapon, HitEntity* owner, HitEntity& target, const Vector3& hitPos,
                         const Vector3& hitVector, float defenceReduction);
    void OnRechargeStarted(Weapon& weapon);

    Ref<HitEntity> controllerOwner;
    Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    Ref<Weapon> currentWeapon;
    Ref<HitEntity> victim;
    AttackState attackState;
};
