#include "game/weapons/WeaponController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/HitEntity.h"

static const bool weaponControllerType = ComponentTypes::Register<WeaponController>("WeaponController");

void WeaponController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("CurrentWeapon", CurrentWeapon);
}

void WeaponController::Attack()
{
    if (CurrentWeapon.Get())
        attack = {AttackKind::Plain, nullptr, Vector3::Zero};
}

void WeaponController::Attack(HitEntity* victim)
{
    if (CurrentWeapon.Get())
        attack = {AttackKind::AtTarget, victim, Vector3::Zero};
}

void WeaponController::Attack(const Vector3& direction)
{
    if (CurrentWeapon.Get())
        attack = {AttackKind::AlongDirection, nullptr, direction};
}
