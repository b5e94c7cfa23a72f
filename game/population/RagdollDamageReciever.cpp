#include "game/population/RagdollDamageReciever.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/population/RagdollStatus.h"

static const bool ragdollDamageRecieverType =
    ComponentTypes::Register<RagdollDamageReciever>("RagdollDamageReciever");

void RagdollDamageReciever::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("RdStatus", RdStatus);
    visitor.Field("rootParent", rootParent);
    visitor.Field("DamageMultiplier", DamageMultiplier);
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                  const Vector3& hitPos, const Vector3& hitVector, float defenceReduction)
{
    if (RagdollStatus* status = RdStatus.Get())
        status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
}
