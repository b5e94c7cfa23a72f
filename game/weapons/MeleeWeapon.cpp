#include "game/weapons/MeleeWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool meleeWeaponType = ComponentTypes::Register<MeleeWeapon>("MeleeWeapon");

void MeleeWeapon::Reflect(FieldVisitor& visitor)
{
    Weapon::Reflect(visitor);
    visitor.Field("MeleeType", MeleeType);
}
