/*
 * Registers the component under its type name and hands its fields to a visitor, the base class's
 * before its own.
 */
#include "game/population/CivilianWeightObject.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool civilianWeightObjectType =
    ComponentTypes::Register<CivilianWeightObject>("CivilianWeightObject");

void CivilianWeightObject::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("IsDebug", IsDebug);
    visitor.Field("Distribution", Distribution);
}
