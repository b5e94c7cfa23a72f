/*
 * Extends the surface sensor for the hero: after each fixed step's surface check it passes the
 * water height on to the underwater effect while he is above or in water.
 */
#include "game/character/PlayerSurfaceSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "game/character/Player.h"
#include "game/core/UnderwaterEffect.h"

static const bool playerSurfaceSensorType =
    ComponentTypes::Register<PlayerSurfaceSensor>("PlayerSurfaceSensor");

void PlayerSurfaceSensor::Reflect(FieldVisitor& visitor)
{
    SurfaceSensor::Reflect(visitor);
    visitor.Field("player", player);
}

void PlayerSurfaceSensor::OnCreate()
{
    SurfaceSensor::OnCreate();
    groundHeight = waterHeight;
    // Looked up once; when there is none, the fixed step skips the effect.
    underwaterEffect = UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::Init()
{
    CheckSurface();
}

void PlayerSurfaceSensor::OnFixedUpdate()
{
    // Comes first so that the water tests and the height below belong to this step.
    CheckSurface();
    if (UnderwaterEffect* effect = underwaterEffect.Get(); effect && (AboveWater() || InWater()))
        effect->SetDepth(waterHeight);
}
