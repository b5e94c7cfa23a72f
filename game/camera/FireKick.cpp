/*
 * Registers the kick by name and hands its angle and time to a field visitor after the base's
 * fields.
 */
#include "game/camera/FireKick.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool fireKickType = ComponentTypes::Register<FireKick>("FireKick");

void FireKick::Reflect(FieldVisitor& visitor)
{
    CameraEffect::Reflect(visitor);
    visitor.Field("KickAngle", KickAngle);
    visitor.Field("KickTime", KickTime);
}
