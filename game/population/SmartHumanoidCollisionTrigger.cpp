/*
 * Relays physics contact to the NPC's controller: each stay callback reports this volume's side,
 * whoever the other collider is. The controller clears the sides after its move, so a blocked side
 * must be reported anew; without a controller nothing happens.
 */
#include "game/population/SmartHumanoidCollisionTrigger.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/population/SmartHumanoidController.h"

static const bool smartHumanoidCollisionTriggerType =
    ComponentTypes::Register<SmartHumanoidCollisionTrigger>("SmartHumanoidCollisionTrigger");

void SmartHumanoidCollisionTrigger::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SensorType", SensorType);
    visitor.Field("HumanoidController", HumanoidController);
}

void SmartHumanoidCollisionTrigger::OnTriggerStay(Collider& /*other*/)
{
    if (SmartHumanoidController* controller = HumanoidController.Get())
        controller->UpdateSensorInfo(SensorType);
}
