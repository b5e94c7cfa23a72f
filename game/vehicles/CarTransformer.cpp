/*
 * Registers the traffic car's robot marker under its name and reflects the template after the base
 * fields.
 */
#include "game/vehicles/CarTransformer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool carTransformerType = ComponentTypes::Register<CarTransformer>("CarTransformer");

void CarTransformer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("NPCRobotPrefab", NPCRobotPrefab);
}
