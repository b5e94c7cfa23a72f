/*
 * Registers the sprint shake component by name and adds its loop switch to the fields that
 * CameraEffect reflects.
 */
#include "game/camera/SprintShake.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool sprintShakeType = ComponentTypes::Register<SprintShake>("SprintShake");

void SprintShake::Reflect(FieldVisitor& visitor)
{
    CameraEffect::Reflect(visitor);
    visitor.Field("Loop", Loop);
}
