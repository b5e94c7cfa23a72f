#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"
#include "game/population/RagdollStatus.h"

class GameObject;

// A limb of a lying ragdoll: what strikes it strikes the ragdoll's status, scaled by the limb.
class RagdollDamageReciever : public HitEntity
{
public:
    Ref<RagdollStatus> RdStatus;
    Ref<GameObject> rootParent; // the ragdoll's root object
    float DamageMultiplier = 1.0f;

    void Reflect(FieldVisitor& visitor) override;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
};
