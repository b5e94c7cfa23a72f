/*
 * Registers the component under its type name and reflects the second muzzle after the fields of
 * its ranged base.
 */
#include "game/weapons/FireEyes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

static const bool fireEyesType = ComponentTypes::Register<FireEyes>("FireEyes");

void FireEyes::Reflect(FieldVisitor& visitor)
{
    RangedWeapon::Reflect(visitor);
    visitor.Field("SecondMuzzle", SecondMuzzle);
}
