/*
 * Carries a hit from the attacker to its consequences: defence reduces the damage, the rest comes
 * off the health, and a health of 0 or less leads to death. OnHit is the centre of it; Die goes
 * through it, and it calls OnDie, which tells the entity manager, the listeners and the quest
 * events in that order. The Dead flag guards both, so a dead entity ignores hits until
 * Initialization or Resurrect clears it.
 */
#include "game/character/HitEntity.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/population/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/SparksHitEffect.h"

// The registration is a side effect of initialising this constant; the value itself is not read
// here.
static const bool hitEntityType = ComponentTypes::Register<HitEntity>("HitEntity");

std::shared_ptr<CharacterStat> HitEntity::DefaultHealth()
{
    auto health = std::make_shared<CharacterStat>();
    health->Name = "Health";
    return health;
}

void HitEntity::SetHealthStat(std::shared_ptr<CharacterStat> stat)
{
    // Refused because the other methods dereference Health without a check.
    if (!stat)
    {
        Log::Error("HitEntity on '", GetName(), "': no health record given; keeping its own");
        return;
    }
    Health = std::move(stat);
}

void HitEntity::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Faction", Faction);
    visitor.Field("MainCollider", MainCollider);
    visitor.Field("HitEffect", HitEffect);
    visitor.Field("Immortal", Immortal);
    visitor.Field("IsInWater", IsInWater);
    // Passes the record itself, not the shared pointer, so its values are visited and a copied
    // entity does not end up sharing its original's health.
    visitor.Field("Health", *Health);
    visitor.Field("Dead", Dead);
    visitor.Field("Defence", Defence);
    visitor.Field("ExperienceForAKill", ExperienceForAKill);
    visitor.Field("NpcShootVectorOffset", NpcShootVectorOffset);
    visitor.Field("IsDebug", IsDebug);
}

Vector3 HitEntity::NPCShootVectorOffset() const
{
    const Transform& transform = GetTransform();
    return transform.GetRight() * NpcShootVectorOffset.x + transform.GetUp() * NpcShootVectorOffset.y +
           transform.GetForward() * NpcShootVectorOffset.z;
}

void HitEntity::OnCreate()
{
    Defence.Init(DefenceCapacity);
}

void HitEntity::Initialization(bool setUpHealth)
{
    Dead = false;
    DiedEvent.Clear();
    // Without this the health stays as it was, so an entity that died of its wounds is alive again
    // with none left until someone sets it.
    if (setUpHealth)
        Health->Setup();
    EntityManager::Instance().Register(*this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float, float) {}

void HitEntity::Resurrect()
{
    if (!Dead)
        return;
    // Unlike Initialization, this leaves the listeners of DiedEvent in place.
    Health->Setup();
    Dead = false;
    EntityManager::Instance().Register(*this);
    ResurrectedEvent.Raise();
}

void HitEntity::Die()
{
    Die(nullptr);
}

void HitEntity::Die(HitEntity* lastHitOwner)
{
    OnHit(DamageType::Instant, lastHitOwner, Health->Current * 2.0f, Vector3::Zero, Vector3::Zero, 0.0f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                      const Vector3& hitVector, float defenceReduction)
{
    if (Dead)
        return;
    float defence = Defence.GetValue(damageType);
    // Clamped at 0 so that a large reduction never adds damage. With defence 0.25 and reduction
    // 0.1, 0.15 is absorbed, and a hit of 40 applies 34.
    float absorbed = defence > defenceReduction ? defence - defenceReduction : 0.0f;
    LastHitVector = hitVector;
    // Stored before the health changes, because OnDie reads the killer from here.
    LastHitOwner = owner;
    float applied = damage - absorbed * damage;
    LastDamage = applied;
    LastDamageType = damageType;
    if (!Immortal)
    {
        Health->Change(-applied);
        OnHitEvent.Raise(owner);
        if (Health->Current <= 0.0f)
            OnDie();
        // Raised after OnDie, so a listener can tell from Dead whether this hit killed.
        DamageEvent.Raise(applied, owner);
    }
    if (hitPos != Vector3::Zero)
        SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const Vector3& hitPos)
{
    BaseHitEffect* effect = nullptr;
    if (HitEffect == HitEffectType::Blood)
        effect = BloodHitEffect::Instance();
    else if (HitEffect == HitEffectType::Sparks)
        effect = SparksHitEffect::Instance();
    // Stays null for a kind with no branch above, and then nothing is shown.
    if (effect)
        effect->Emit(hitPos);
}

bool HitEntity::OnHealthPickUp(float hp)
{
    if (!Dead && Health->Current < Health->Max)
        Health->Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller()
{
    OnDie();
}

void HitEntity::OnDie()
{
    if (Dead)
        return;
    // Set before anyone is told, so a listener that strikes this entity again is stopped by the
    // checks of Dead instead of starting a second death.
    Dead = true;
    EntityManager::Instance().OnDeath(*this);
    DiedEvent.Raise();
    // Only the quest event is lost here; the entity manager and the listeners of DiedEvent have
    // already been told.
    if (!GameEventManager::Exists())
    {
        Log::Error("GameEventManager is not initialized: the death of '", GetName(), "' reaches no quest");
        return;
    }
    HitEntity* killer = LastHitOwner.Get();
    GameEventManager::Instance().Event.NpcKilledEvent(GetTransform().GetPosition(), Faction, this, killer);
}
