#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

// The NPC seated at a traffic vehicle's wheel: a posed model with a driver status instead of a whole
// NPC, swapped for the NPC only when the driver leaves the seat.
class DummyDriver : public Component
{
public:
    Ref<GameObject> DriverNPC; // the NPC template that leaves the vehicle; its status gives the seat's health
    bool DriverDead = false;   // killed in the seat

    void Reflect(FieldVisitor& visitor) override;

    // The driver dies in the seat.
    void DriverDie();
};
