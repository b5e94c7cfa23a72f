/*
 * Registers the helicopter's detailed model under its type name and reflects its cabin animator
 * and exit time after the fields of VehicleSpecific.
 */
#include "game/vehicles/HelicopterSpecific.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool helicopterSpecificType = ComponentTypes::Register<HelicopterSpecific>("HelicopterSpecific");

void HelicopterSpecific::Reflect(FieldVisitor& visitor)
{
    VehicleSpecific::Reflect(visitor);
    visitor.Field("CabinAnimator", CabinAnimator);
    visitor.Field("GetOutAnimationTime", GetOutAnimationTime);
}
