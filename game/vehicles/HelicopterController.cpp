/*
 * Registers the helicopter's controller under its type name and reflects IsGrounded after the
 * fields of the base VehicleController.
 */
#include "game/vehicles/HelicopterController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool helicopterControllerType =
    ComponentTypes::Register<HelicopterController>("HelicopterController");

void HelicopterController::Reflect(FieldVisitor& visitor)
{
    VehicleController::Reflect(visitor);
    visitor.Field("IsGrounded", IsGrounded);
}
