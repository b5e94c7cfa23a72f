/*
 * Passes a hit on a body part to RerouteEntity, scaled by DamageCounter unless it is a melee hit.
 */
#include "game/population/BodyPartDamageReciever.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool bodyPartDamageRecieverType =
    ComponentTypes::Register<BodyPartDamageReciever>("BodyPartDamageReciever");

void BodyPartDamageReciever::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("RerouteEntity", RerouteEntity);
    visitor.Field("DamageCounter", DamageCounter);
}

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                   const Vector3& hitPos, const Vector3& hitVector, float defenceReduction)
{
    HitEntity* target = RerouteEntity.Get();
    // With no entity to take it, the hit has no effect.
    if (!target)
        return;
    // With a DamageCounter of 3, a shot of 10 arrives as 30 and a melee hit of 10 stays 10.
    float factor = damageType == DamageType::MeleeHit ? 1.0f : DamageCounter;
    target->OnHit(damageType, owner, damage * factor, hitPos, hitVector, defenceReduction);
}
