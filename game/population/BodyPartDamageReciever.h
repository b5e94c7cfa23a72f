#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"

// A body part's hit box: its hits go to the entity that really takes them, scaled by the part (a head
// shot hurts more); a blade cuts the same anywhere. Its own health never changes.
class BodyPartDamageReciever : public HitEntity
{
public:
    Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;

    void Reflect(FieldVisitor& visitor) override;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
};
