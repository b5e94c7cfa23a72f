#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/IInitable.h"

#include <cstdint>
#include <vector>

class BaseNPC;
class Collider;
class DrivableVehicle;
class DriverStatus;
class GameObject;
class HitEntity;
class HumanoidStatusNPC;
class Transform;
class VehicleSpecific;

// The NPC seated at a traffic or police vehicle's wheel: a pooled model posed like the vehicle's seat
// skeleton, with a pooled driver status under its hips that the shots through the windows hit. Only when
// the driver leaves the seat, by getting out or falling out as a ragdoll, does a whole NPC come from the
// pool in his place, with the health he had; the dummy then goes back to its own pool.
class DummyDriver : public Component, public IInitable
{
public:
    static constexpr float CorpseFallAnimationLength =
        1.7f;                                    // s a driver killed in the seat takes to fall out
    static constexpr float DropForce = 20000.0f; // N on the hips of a driver thrown out

    Ref<GameObject> DriverModel; // the seated figure
    Ref<GameObject> DriverNPC;   // the NPC that leaves the vehicle; its status gives the seat's health
    Ref<GameObject> DriverVehStatusPrefab; // the driver status standing for him in the seat
    float getOutAnimationLength = 2.8f;    // s of an exit without force
    bool DriverDead = false;               // killed in the seat
    Ref<::DriverStatus> DriverStatus;      // stands for the driver while he sits
    Ref<Transform> driverIdeal;            // the seat skeleton the model copies
    Ref<GameObject> initedDriverModel;     // the pooled seated model; absent when there is no driver
    Ref<GameObject> driverStatusGO;        // the pooled status object
    Ref<DrivableVehicle> localDrivableVehicle;
    bool driverOnVehicle = false; // still in the seat, not on the way out
    Event<> DummyExitEvent;       // the driver's exit is over; raised once, then emptied

    void Reflect(FieldVisitor& visitor) override;
    void Init() override {}
    // Back in the pool: a driver caught mid-exit is put in the street at once, the seat is emptied and
    // nobody hears from this driver again.
    void DeInit() override;

    bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
    // The status of the NPC that left the seat; null before an exit.
    HumanoidStatusNPC* InitedStatusNPC() const;
    bool IsExiting() const { return exiting; }

    // Seats a driver in the vehicle; nothing without a model template.
    void InitDriver(DrivableVehicle& vehicle);
    // Gives the seated model and its status back to their pools.
    void DeInitDriver();
    // Sends the vehicle's traffic AI back to its pool.
    void DeInitTrafficDriver();
    // The driver dies in the seat.
    void DriverDie();
    // The driver gets out, dragged out when forced; the NPC stands for him once this returns. Nothing
    // unless he sits in the vehicle.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // The driver falls out as a ragdoll; nothing unless he sits in the vehicle.
    void DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);
    // The model takes the ideal's local pose, and so does each of its bones with a namesake under the ideal.
    static void CopyTransformRecurse(Transform* ideal, Transform* model);

private:
    VehicleSpecific* VehicleTemplate() const;
    void TakeStatus(DrivableVehicle& vehicle, const VehicleSpecific* seat);
    void OnStatusReturned(GameObject& status);
    // Takes the NPC that stands for the driver, counted as a pedestrian while out when he lives.
    BaseNPC* TakeNpc(const Vector3& position, const Quaternion& rotation);
    void HandOverHealth(HitEntity& npcStatus) const;
    void TurnOnDisturber(BaseNPC& npc, HitEntity& disturber);
    Routine ExitRoutine(float wait);
    void StartExit(bool force);
    void PlaceAtExit(bool force);
    // The end of the exit; it runs at once when the dummy goes back to its pool mid-exit.
    void FinishExit();
    // The NPC of this exit while it is still his; null once he went back to his pool.
    BaseNPC* ExitingNpc() const;
    void FreezeNpc(BaseNPC& npc, bool frozen);
    void SetControllerShown(BaseNPC& npc, bool shown);
    // Where a driver thrown out along the direction starts: at the seat's height, just beyond the body
    // the seat sits in, for a body born inside the car's colliders would stay wedged in them.
    Vector3 OutsideTheBody(const Vector3& seat, const Vector3& direction) const;
    void LeaveVehicle();

    Ref<HumanoidStatusNPC> initedStatusNpc;
    Ref<BaseNPC> exitingNpc;
    std::uint32_t exitingNpcSerial = 0; // the activation of the NPC this exit took
    Ref<HitEntity> exitDisturber;
    std::vector<Ref<Collider>> frozenColliders; // the NPC's solid colliders, triggers while he climbs out
    bool exitForce = false;
    bool exitReplaceOnRagdoll = false;
    bool exiting = false;
};
