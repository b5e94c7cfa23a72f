#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class DriverStatus;
class GameObject;
class HitEntity;
class Player;

// The NPC seated at a traffic vehicle's wheel: a posed model with a driver status instead of a whole
// NPC, swapped for the NPC only when the driver leaves the seat.
class DummyDriver : public Component
{
public:
    Ref<GameObject> DriverNPC; // the NPC template that leaves the vehicle; its status gives the seat's health
    bool DriverDead = false;   // killed in the seat
    Ref<::DriverStatus> DriverStatus;  // stands for the driver while he sits
    Ref<GameObject> initedDriverModel; // the pooled seated model; absent when there is no driver
    bool driverOnVehicle = false;      // still in the seat, not on the way out

    void Reflect(FieldVisitor& visitor) override;

    bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
    // The driver dies in the seat.
    void DriverDie();
    // The player took the vehicle: its driver gets out, dragged out when forced. For now he stays put.
    void InitOutOfVehicle(bool /*force*/, Player* /*player*/, bool /*replaceOnRagdoll*/) {}
    // The driver falls out as a ragdoll; nothing unless he sits in the vehicle.
    void DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);
};
