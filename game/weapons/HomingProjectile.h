#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/weapons/Projectile.h"

// A projectile steered in a straight line toward a point or after an entity, at Speed.
class HomingProjectile : public Projectile
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // Fired like a ballistic one: it keeps the velocity it was given.
    void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction) override;
    void Init(const Vector3& position, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction);
    void Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction);

    float Speed = 10.0f; // m/s

protected:
    void OnFixedUpdate() override;

private:
    Ref<HitEntity> currentTarget;
    Vector3 endPosition;
    bool homing = false; // steered; otherwise it flies with the velocity it was given
};
