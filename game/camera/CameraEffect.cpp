/*
 * Hands the effect's length to the field visitor and starts each play from time zero.
 */
#include "game/camera/CameraEffect.h"

#include "engine/core/FieldVisitor.h"

void CameraEffect::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Length", Length);
}

void CameraEffect::Play()
{
    timeout = 0.0f;
    Playing = true;
}
