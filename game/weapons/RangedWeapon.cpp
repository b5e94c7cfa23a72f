#include "game/weapons/RangedWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool rangedWeaponType = ComponentTypes::Register<RangedWeapon>("RangedWeapon");

void RangedWeapon::Reflect(FieldVisitor& visitor)
{
    Weapon::Reflect(visitor);
    visitor.Field("RangedWeaponType", RangedWeaponType);
    visitor.Field("AmmoCount", AmmoCount);
}
