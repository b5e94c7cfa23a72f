#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/RangedWeapon.h"

#include <vector>

class Projectile;
class Rigidbody;

// A launcher: each shot sends a pooled projectile from the muzzle; a target closer than a metre is
// hit at once by the projectile's own damage and blast instead.
class RangeWeaponProjectile : public RangedWeapon
{
public:
    static constexpr float MinDistanceForShoot = 1.0f; // m

    void Reflect(FieldVisitor& visitor) override;

    void Attack(HitEntity* owner) override;
    void Attack(HitEntity* owner, const Vector3& direction) override;
    using RangedWeapon::Attack;
    void HomingAttack(HitEntity* owner, const Vector3& targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);
    void SetIgnoredGameObjects(std::vector<Ref<GameObject>> objects)
    {
        ignoredGameObjects = std::move(objects);
    }

    Ref<::Projectile> Projectile; // the template
    float ProjectileSpeedRate = 50.0f;
    float CurveRate = 0.0f;       // the upward bias of the launch
    Ref<Rigidbody> BaseRigidbody; // a carrying vehicle's body, whose velocity the projectile takes on

private:
    // A pooled projectile at the muzzle, launched along the direction; null without a template.
    ::Projectile* Launch(const Vector3& direction);
    void PointBlank(HitEntity* victim, const Vector3& aimPoint, const Vector3& direction);
    Vector3 BaseVelocity() const;
    Vector3 MuzzleForward() const;

    std::vector<Ref<GameObject>> ignoredGameObjects;
};
