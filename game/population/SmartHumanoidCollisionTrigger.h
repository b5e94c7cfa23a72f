#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/HumanoidSensorType.h"

class SmartHumanoidController;

// One of the small volumes around a smart NPC's body: while anything stays in it, the controller
// knows that side is blocked for this frame's move.
class SmartHumanoidCollisionTrigger : public Component
{
public:
    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    Ref<SmartHumanoidController> HumanoidController;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnTriggerStay(Collider& other) override;
};
