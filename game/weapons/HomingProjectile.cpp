/*
 * Steers a projectile by rewriting its body's velocity on each fixed step while the homing flag is
 * set. The last Init overload called picks the mode: the ballistic one clears the flag, the point
 * one sets a fixed goal, and the entity one goes through the point one and then adds a target to
 * follow.
 */
#include "game/weapons/HomingProjectile.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HitEntity.h"
#include "game/population/BodyPartDamageReciever.h"

static const bool homingProjectileType = ComponentTypes::Register<HomingProjectile>("HomingProjectile");

void HomingProjectile::Reflect(FieldVisitor& visitor)
{
    Projectile::Reflect(visitor);
    visitor.Field("Speed", Speed);
}

void HomingProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            DamageType damageType, float damageReduction)
{
    Projectile::Init(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTarget = nullptr;
    homing = false;
}

void HomingProjectile::Init(const Vector3& position, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction)
{
    Projectile::Init(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTarget = nullptr;
    endPosition = position;
    homing = true;
}

void HomingProjectile::Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction)
{
    // A hit limb is swapped for the entity it reroutes to; if that is empty, the goal becomes the
    // projectile's own position.
    if (auto* limb = dynamic_cast<BodyPartDamageReciever*>(target))
        target = limb->RerouteEntity.Get();
    Init(target ? target->GetTransform().GetPosition() : GetTransform().GetPosition(), owner,
         explosionMaxDamage, projectileDamage, damageType, damageReduction);
    // Set last, because the point overload clears the target.
    currentTarget = target;
}

void HomingProjectile::OnFixedUpdate()
{
    Projectile::OnFixedUpdate();
    if (!homing || !IsActiveAndEnabled())
        return;
    // Once the reference yields nothing, the last goal stays in force.
    if (const HitEntity* target = currentTarget.Get())
        endPosition = target->GetTransform().GetPosition() + target->NPCShootVectorOffset();
    const Vector3 toGoal = endPosition - GetTransform().GetPosition();
    // Distance does not matter: at Speed 10 a goal 3 m or 30 m away gives 10 m/s.
    if (Rigidbody* body = GetRigidbody())
        body->SetVelocity(toGoal.Normalized() * Speed);
}
