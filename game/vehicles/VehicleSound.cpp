/*
 * Registers the sound set component by name and shows its shift clip and engine loops to a field
 * visitor.
 */
#include "game/vehicles/VehicleSound.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool vehicleSoundType = ComponentTypes::Register<VehicleSound>("VehicleSound");

void VehicleSound::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("GearShiftSound", GearShiftSound);
    visitor.Field("EngineSounds", EngineSounds);
}
