/*
 * Registers the component that lists a vehicle's steering wheels and exposes that list to field
 * visitors after the base component's fields.
 */
#include "game/vehicles/SteeringWheels.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

static const bool steeringWheelsType = ComponentTypes::Register<SteeringWheels>("SteeringWheels");

void SteeringWheels::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Wheels", Wheels);
}
