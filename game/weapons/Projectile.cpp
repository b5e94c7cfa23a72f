/*
 * Carries a pooled projectile through one flight: Init stamps the shooter and the damage on an
 * instance taken from the pool, physics steps age it, and the first contact that is not with the
 * shooter's own body deals the direct hit and bursts. Contact and timeout both end in DeInit,
 * which clears what the next shot must not inherit and hands the object back.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"

static const bool projectileType = ComponentTypes::Register<Projectile>("Projectile");

void Projectile::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ExplosionPrefab", ExplosionPrefab);
    visitor.Field("ExplosionRange", ExplosionRange);
    visitor.Field("ExplosionDamage", ExplosionDamage);
    visitor.Field("ExplosionForce", ExplosionForce);
    visitor.Field("ProjectileDamage", ProjectileDamage);
    visitor.Field("HitDamageType", HitDamageType);
    visitor.Field("DefenceIgnorance", DefenceIgnorance);
}

void Projectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction)
{
    currentOwner = owner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // The test is for exactly -1, so 0 is a real value: blast -1 with hit 20 keeps this instance's
    // blast damage and sets its direct hit to 20.
    if (explosionMaxDamage != -1)
        ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != -1)
        ProjectileDamage = projectileDamage;
    // DeInit leaves the clock alone, so a reused instance would otherwise time out early.
    flightTime = 0.0f;
}

Rigidbody* Projectile::GetRigidbody() const
{
    return GetComponent<Rigidbody>();
}

HitEntity* Projectile::GetOwner() const
{
    return currentOwner.Get();
}

void Projectile::OnFixedUpdate()
{
    flightTime += Time::FixedDeltaTime();
    // A timeout skips onHit, so a projectile that meets nothing vanishes without a blast.
    if (flightTime > MaxFlightTime)
        DeInit();
}

void Projectile::OnCollisionEnter(const Collision& collision)
{
    // Launched from inside its shooter's body: that contact is no hit.
    const HitEntity* owner = currentOwner.Get();
    if (owner && collision.GetTransform()->IsChildOf(owner->GetTransform()))
        return;
    if (HitEntity* victim = collision.GetGameObject()->GetComponent<HitEntity>())
    {
        const Vector3 point =
            collision.contacts.empty() ? GetTransform().GetPosition() : collision.contacts[0].point;
        const Vector3 normal = collision.contacts.empty() ? Vector3::Zero : collision.contacts[0].normal;
        victim->OnHit(HitDamageType, currentOwner.Get(), ProjectileDamage, point, normal, DefenceIgnorance);
    }
    // Runs for a contact without a HitEntity too, and has to follow OnHit because it ends by
    // clearing the owner.
    onHit();
}

void Projectile::onHit()
{
    if (GameObject* prefab = ExplosionPrefab.Get())
        if (Explosion* blast = PoolManager::Instance().GetFromPool<Explosion>(
                *prefab, GetTransform().GetPosition(), Quaternion::Identity))
            blast->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange, ExplosionForce,
                        IgnoredGameObjects);
    // Last, since it clears the owner and the ignore list that the blast has just been given; it
    // runs even without a blast template.
    DeInit();
}

void Projectile::DeInit()
{
    // Launch adds its velocity to whatever the body has, so leftover motion would bend the next
    // shot.
    if (Rigidbody* body = GetRigidbody())
    {
        body->SetVelocity(Vector3::Zero);
        body->SetAngularVelocity(Vector3::Zero);
    }
    currentOwner = nullptr;
    IgnoredGameObjects.clear();
    PoolManager::Instance().ReturnToPool(this);
}
