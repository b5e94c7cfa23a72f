/*
 * Fires a repeating shot at the hero from a point ahead of him and passes the damage to whatever
 * hit entity the cast meets. The timer finds Shoot by its name, so the method has to be listed
 * under that name. Each shot looks up the managers and the hero afresh and is skipped while one of
 * them is absent.
 */
#include "game/debug/ShieldDemoShooter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/core/Transform.h"
#include "game/character/CastResult.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/TargetManager.h"

static const bool shieldDemoShooterType = ComponentTypes::Register<ShieldDemoShooter>("ShieldDemoShooter");

void ShieldDemoShooter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Distance", Distance);
    visitor.Field("Period", Period);
    visitor.Field("Damage", Damage);
    visitor.Field("ChestHeight", ChestHeight);
}

void ShieldDemoShooter::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("Shoot", &ShieldDemoShooter::Shoot);
}

void ShieldDemoShooter::OnStart()
{
    InvokeRepeating("Shoot", Period, Period);
}

void ShieldDemoShooter::Shoot()
{
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player() : nullptr;
    TargetManager* aiming = TargetManager::Instance();
    if (!hero || !aiming)
        return;
    const Transform& body = hero->GetTransform();
    const Vector3 chest = body.GetPosition() + Vector3::Up * ChestHeight;
    const Vector3 muzzle = chest + body.GetForward() * Distance;
    const Vector3 direction = (chest - muzzle).Normalized();
    // The cast reaches twice the distance, so it passes through the chest instead of ending on it:
    // at 10 m the ray is 20 m long and ends 10 m behind him.
    const CastResult& shot = aiming->ShootFromAt(nullptr, muzzle, direction, Distance * 2.0f);
    if (HitEntity* victim = shot.HitEntity.Get())
        victim->OnHit(DamageType::Bullet, nullptr, Damage, shot.HitPosition, direction);
}
