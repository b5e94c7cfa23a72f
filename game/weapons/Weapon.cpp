#include "game/weapons/Weapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool weaponType = ComponentTypes::Register<Weapon>("Weapon");

void Weapon::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("WeaponNameInList", WeaponNameInList);
    visitor.Field("Name", Name);
    visitor.Field("Damage", Damage);
    visitor.Field("Archetype", Archetype);
    visitor.Field("AimOffset", AimOffset);
}
