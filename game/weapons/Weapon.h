#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/character/DamageType.h"
#include "game/weapons/AmmoTypes.h"
#include "game/weapons/WeaponArchetype.h"
#include "game/weapons/WeaponNameList.h"
#include "game/weapons/WeaponTypes.h"

#include <limits>
#include <string>
#include <vector>

class AudioSource;
class GameObject;
class HitEntity;

// The base of every weapon a body, an NPC or a vehicle gun holds. The holder sets the two delegates
// and calls Attack; the weapon reports each attack and each hit back through them.
class Weapon : public Component
{
public:
    using AttackEvent = Delegate<Weapon&>;
    // weapon, owner, victim, hit position, hit vector, defence reduction
    using DamageEvent = Delegate<Weapon&, HitEntity*, HitEntity&, const Vector3&, const Vector3&, float>;

    void Reflect(FieldVisitor& visitor) override;

    HitEntity* WeaponOwner() const;
    void SetWeaponOwner(HitEntity* owner);
    // The nearest entity on the part's object or above it; a limb's receiver stands for its body, so
    // what a hand holds fights for the body the hand belongs to.
    static HitEntity* HolderOf(const Component& part);

    virtual void Init();
    virtual void DeInit() {}
    virtual void Attack(HitEntity* owner) = 0;
    virtual void Attack(HitEntity* owner, const Vector3& direction) = 0;
    virtual void Attack(HitEntity* owner, HitEntity* victim) = 0;

    bool IsOnCooldown() const;
    static void PlaySound(AudioSource* source, const std::string& clip); // once, when both are set
    void PlayAttackSound(AudioSource* source) const { PlaySound(source, SoundAttack); }
    void PlayHitSound(const Vector3& hitPosition) const;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Melee; // ranged and melee weapons set theirs at start
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;         // shown in lists; may be empty
    float AttackDistance = 0; // m; 0 or less: 1 for melee, the camera's far clip for the others
    float Damage = 0;         // of one hit; 0 or less becomes 1
    DamageType WeaponDamageType = DamageType::Bullet;
    float DefenceIgnorence = 0; // the defence reduction of a ranged hit
    float AttackDelay = 0;      // s between attacks; 0 or less becomes 1
    std::string SoundAttack;    // clips of assets/audio, played by the holder and at the hit point
    std::string SoundHit;
    std::string image; // the sprite path of the HUD icon
    std::vector<Ref<GameObject>> WeaponObjects;
    // Horizontal and vertical aim offset in units of the look distance.
    Vector2 AimOffset;
    float lastAttackTime = -std::numeric_limits<float>::infinity(); // game time; a new weapon is ready

    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

protected:
    void OnStart() override;

private:
    Ref<HitEntity> weaponOwner;
};
