#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStat.h"
#include "game/character/DamageType.h"
#include "game/character/Defence.h"
#include "game/character/Faction.h"
#include "game/character/HitEffectType.h"
#include "game/weapons/WeaponNameList.h"

#include <memory>

// Everything that can be hurt: health, a defence per kind of damage, death and resurrection, and the
// events others listen to. Damage reaches it only through OnHit; every operation below may be
// replaced by a body, a vehicle or an NPC status of its own.
class HitEntity : public Component
{
public:
    using ApplyDamage = Event<float, HitEntity*>; // the damage applied after defence, the attacker
    using HealthChagedEvent = Event<HitEntity*>;  // the attacker
    using AliveStateChagedEvent = Event<>;

    ApplyDamage DamageEvent; // after each hit of a living, mortal entity; after its death, when it killed
    ::Faction Faction = ::Faction::NoneFaction;
    Ref<Collider> MainCollider; // targeting and NPC sight aim at it
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false; // hits are recorded, health never changes
    Vector3 LastHitVector;
    float LastDamage = 0.0f;     // after defence
    Ref<HitEntity> LastHitOwner; // none for the environment
    DamageType LastDamageType = DamageType::Instant;
    bool IsInWater = false;
    // Shared, never null: a robot and the car it turns into hurt and heal the same record.
    std::shared_ptr<CharacterStat> Health = DefaultHealth();
    bool Dead = false;
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    ::Defence Defence;
    float ExperienceForAKill = 100.0f;
    HealthChagedEvent OnHitEvent; // on each hit of a living, mortal entity, before the death check
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;

    void Reflect(FieldVisitor& visitor) override;

    bool IsDead() const { return Dead; }
    // Takes another entity's record (a null one is refused and logged, keeping the current).
    void SetHealthStat(std::shared_ptr<CharacterStat> stat);
    // The aim offset in world axes; set in the entity's own axes.
    Vector3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(const Vector3& localOffset) { NpcShootVectorOffset = localOffset; }
    // Whether a hit of damage would bring the health to 0.
    bool DeadByDamage(float damage) const { return damage >= Health->Current; }

    // Alive again from scratch; listeners of DiedEvent are dropped and must subscribe anew.
    virtual void Initialization(bool setUpHealth);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    // An ordinary hit of twice the health, so immortality and the Instant defence still apply.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The one way damage is dealt. A zero hitPos stands for no point and shows no particles;
    // defenceReduction is the part of the defence the attacker ignores.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                       const Vector3& hitVector, float defenceReduction = 0.0f);
    virtual void SpecifficEffect(const Vector3& hitPos);
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    virtual void OnDie();

protected:
    static constexpr int DefenceCapacity = 10;

    void OnCreate() override;

private:
    static std::shared_ptr<CharacterStat> DefaultHealth();

    Vector3 NpcShootVectorOffset; // in the entity's own axes
};
