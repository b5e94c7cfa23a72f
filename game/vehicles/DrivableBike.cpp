/*
 * Registers the bicycle's type and passes its two own references to the visitor, after those of
 * the base vehicle.
 */
#include "game/vehicles/DrivableBike.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool drivableBikeType = ComponentTypes::Register<DrivableBike>("DrivableBike");

void DrivableBike::Reflect(FieldVisitor& visitor)
{
    DrivableVehicle::Reflect(visitor);
    visitor.Field("metarig", metarig);
    visitor.Field("animator", animator);
}
