/*
 * Registers the shark's model component under its type name and exposes its bubble particle system
 * after the fields of the base vehicle model.
 */
#include "game/vehicles/SharkSpecific.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

static const bool sharkSpecificType = ComponentTypes::Register<SharkSpecific>("SharkSpecific");

void SharkSpecific::Reflect(FieldVisitor& visitor)
{
    VehicleSpecific::Reflect(visitor);
    visitor.Field("bubblesParticleSystem", bubblesParticleSystem);
}
