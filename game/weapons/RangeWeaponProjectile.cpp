/*
 * Fires pooled projectiles where its base class casts damaging rays. Each attack first passes
 * PrepareAttack, which spends the round; Launch then takes an instance from the pool and pushes
 * it, and Init stamps the weapon's damage on it. The camera-aimed attack still casts a ray, but
 * only to learn the aim point and the range, and very near targets are settled by PointBlank
 * without a flight. A homing attack sends the projectile out along the muzzle and leaves the
 * target to its Init.
 */
#include "game/weapons/RangeWeaponProjectile.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/HitEntity.h"
#include "game/character/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/HomingProjectile.h"
#include "game/weapons/Projectile.h"

static const bool rangeWeaponProjectileType =
    ComponentTypes::Register<RangeWeaponProjectile>("RangeWeaponProjectile");

// Without a hit the aim point lies this far along the shot from the camera.
constexpr float MissAimDistance = 100.0f;

void RangeWeaponProjectile::Reflect(FieldVisitor& visitor)
{
    RangedWeapon::Reflect(visitor);
    visitor.Field("Projectile", Projectile);
    visitor.Field("ProjectileSpeedRate", ProjectileSpeedRate);
    visitor.Field("CurveRate", CurveRate);
    visitor.Field("BaseRigidbody", BaseRigidbody);
}

Vector3 RangeWeaponProjectile::BaseVelocity() const
{
    const Rigidbody* carrier = BaseRigidbody.Get();
    return carrier ? carrier->GetVelocity() : Vector3::Zero;
}

Vector3 RangeWeaponProjectile::MuzzleForward() const
{
    return Muzzle.Get() ? Muzzle->GetForward() : GetTransform().GetForward();
}

::Projectile* RangeWeaponProjectile::Launch(const Vector3& direction)
{
    ::Projectile* prefab = Projectile.Get();
    // The callers have already spent the round by now, and they take null as nothing to
    // initialise.
    if (!prefab)
    {
        Log::Error("RangeWeaponProjectile '", GetGameObject().GetName(), "': no projectile template to fire");
        return nullptr;
    }
    const Transform* muzzle = Muzzle.Get();
    const Vector3 position = muzzle ? muzzle->GetPosition() : GetTransform().GetPosition();
    const Quaternion rotation = muzzle ? muzzle->GetRotation() : GetTransform().GetRotation();
    ::Projectile& shot = PoolManager::Instance().GetFromPool(*prefab, position, rotation);
    // The upward bias joins the unit direction before the speed is applied: with CurveRate 0.1 and
    // a rate of 50, a level shot gets 50 forward and 5 up, plus the carrier's velocity.
    if (Rigidbody* body = shot.GetRigidbody())
        body->AddForce((direction.Normalized() + Vector3::Up * CurveRate) * ProjectileSpeedRate +
                           BaseVelocity(),
                       ForceMode::VelocityChange);
    // The caller has to Init it before physics runs, because without an owner a contact with the
    // shooter's own body counts as a hit.
    return &shot;
}

// Reads the damage, its type and the blast from the template, not from the weapon's own Damage and
// WeaponDamageType, which a flying shot gets through Init.
void RangeWeaponProjectile::PointBlank(HitEntity* victim, const Vector3& aimPoint, const Vector3& direction)
{
    const ::Projectile* prefab = Projectile.Get();
    if (!prefab)
    {
        Log::Error("RangeWeaponProjectile '", GetGameObject().GetName(), "': no projectile template to fire");
        return;
    }
    Log::Info("RangeWeaponProjectile '", GetGameObject().GetName(), "' point blank at ",
              victim ? victim->GetGameObject().GetName() : std::string("nothing"));
    if (victim)
        victim->OnHit(prefab->HitDamageType, WeaponOwner(), prefab->ProjectileDamage, aimPoint, direction,
                      0.0f);
    // Outside the victim test, so a bare wall still sets off the blast.
    if (GameObject* blastPrefab = prefab->ExplosionPrefab.Get())
        if (Explosion* blast =
                PoolManager::Instance().GetFromPool<Explosion>(*blastPrefab, aimPoint, Quaternion::Identity))
            blast->Init(WeaponOwner(), prefab->ExplosionDamage, prefab->ExplosionRange,
                        prefab->ExplosionForce, {});
}

void RangeWeaponProjectile::Attack(HitEntity* owner)
{
    if (!PrepareAttack())
        return;
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming)
        return;
    Vector3 direction;
    // The cast fills in direction, which has no value before this call.
    const CastResult& result =
        aiming->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
    Vector3 aimPoint = result.HitPosition;
    // A miss has no target to aim at: with the camera at (0, 1, -2) looking along +z the aim point
    // becomes (0, 1, 98). Without a camera the launcher's own position is the start.
    if (!result.TargetObject.Get())
    {
        const Camera* view = aiming->GetCamera();
        aimPoint = (view ? view->GetTransform().GetPosition() : GetTransform().GetPosition()) +
                   direction * MissAimDistance;
    }
    // A ray of 0.7 is settled on the spot, while one of exactly 1 already launches.
    if (result.RayLength < MinDistanceForShoot)
        PointBlank(result.HitEntity.Get(), aimPoint, direction);
    else
    {
        const Transform* muzzle = Muzzle.Get();
        const Vector3 from = muzzle ? muzzle->GetPosition() : GetTransform().GetPosition();
        // Measured from the muzzle, so that the flight meets the camera's aim point; the camera's
        // direction alone would run beside the line of sight.
        Vector3 launch = aimPoint - from;
        if (muzzle && Vector3::Dot(launch, muzzle->GetForward()) < 0)
            launch = direction; // the aim point lies behind the muzzle
        if (::Projectile* shot = Launch(launch))
        {
            // -1 keeps the template's blast damage, while Damage replaces its direct hit.
            shot->Init(WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
            // DeInit empties the list on the way back to the pool, so it is handed over for each
            // shot.
            shot->SetIgnoredGameObjects(ignoredGameObjects);
        }
    }
    OnShootAlarm(owner, nullptr);
}

// Takes the direction as given: no scatter, no ray and no point-blank case. Launch normalises it,
// so its length does not matter.
void RangeWeaponProjectile::Attack(HitEntity* owner, const Vector3& direction)
{
    if (!PrepareAttack())
        return;
    if (::Projectile* shot = Launch(direction))
    {
        shot->Init(WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
        shot->SetIgnoredGameObjects(ignoredGameObjects);
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const Vector3& targetPosition)
{
    if (!PrepareAttack())
        return;
    if (::Projectile* shot = Launch(MuzzleForward()))
    {
        // Only a homing template can use the target; an ordinary one flies straight along the
        // muzzle.
        if (auto* homing = dynamic_cast<HomingProjectile*>(shot))
            homing->Init(targetPosition, WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
        else
            shot->Init(WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target)
{
    if (!PrepareAttack())
        return;
    // Tested after PrepareAttack, so the cooldown runs as well, and no alarm is raised. Two null
    // pointers also count as equal.
    if (target == owner)
        return; // the round is spent, nothing flies
    if (::Projectile* shot = Launch(MuzzleForward()))
    {
        if (auto* homing = dynamic_cast<HomingProjectile*>(shot))
            homing->Init(target, WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
        else
            shot->Init(WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
    }
    OnShootAlarm(owner, target);
}
