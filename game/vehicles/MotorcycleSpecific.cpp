/*
 * Registers the motorcycle's detailed model under its type name and reflects its rider, handlebar,
 * front wheel and lean settings after the fields of CarSpecific; IKDriverUpdateTime is a constant
 * and is not reflected.
 */
#include "game/vehicles/MotorcycleSpecific.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool motorcycleSpecificType = ComponentTypes::Register<MotorcycleSpecific>("MotorcycleSpecific");

void MotorcycleSpecific::Reflect(FieldVisitor& visitor)
{
    CarSpecific::Reflect(visitor);
    visitor.Field("DriverModel", DriverModel);
    visitor.Field("Helm", Helm);
    visitor.Field("HelmAngle", HelmAngle);
    visitor.Field("FrontWheelPoint", FrontWheelPoint);
    visitor.Field("HandsController", HandsController);
    visitor.Field("MaxLeanAngle", MaxLeanAngle);
}
