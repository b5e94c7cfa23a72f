/*
 * Keeps the latest muzzle flash and bullet trace asked for, each with a running count, and can be
 * found through the instance registry from its creation until its destruction.
 */
#include "game/weapons/WeaponManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"

static const bool weaponManagerType = ComponentTypes::Register<WeaponManager>("WeaponManager");

WeaponManager* WeaponManager::Instance()
{
    return FindInstance<WeaponManager>({InstanceKind::Registered, MissingInstance::Null});
}

void WeaponManager::OnCreate()
{
    RegisterInstance(*this);
}

void WeaponManager::OnDestroy()
{
    SingleInstance<WeaponManager>::Unregister(*this);
}

void WeaponManager::StartShootSFX(Transform& muzzle, ShotSFXType type)
{
    // The old count is read before the assignment replaces the record, so it grows by one per
    // request.
    lastShoot = {&muzzle, type, lastShoot.Count + 1};
}

void WeaponManager::StartTraceSfx(Transform& muzzle, GameObject& tracer, const Vector3& direction,
                                  float length)
{
    lastTrace = {&muzzle, &tracer, direction, length, lastTrace.Count + 1};
}
