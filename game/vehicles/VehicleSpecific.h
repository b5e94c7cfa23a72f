#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleList.h"

// The detailed model of a vehicle, pooled under its controller while the player drives it (and under a
// parked car while a door opens): which model it is, where drivers sit, how big it is, whether the radio
// plays, and the forces an NPC drives it with.
class VehicleSpecific : public Component
{
public:
    static constexpr float DefaultMaxHeight = 2.0f; // m

    void Reflect(FieldVisitor& visitor) override;

    // The seat pose for the player: the player-only skeleton when the model has one.
    Transform* PlayerSkeleton() const;
    Transform* PlayerDeadSkeleton() const;

    VehicleList Name = VehicleList::None;
    Ref<Transform> Skeleton;               // the seated pose of an NPC driver
    Ref<Transform> SkeletonDead;           // and his pose once killed in the seat
    Vector3 DriverStatusPosition;          // an NPC driver's status, local under the model's hips
    Vector3 DriverStatusRotation;          // Euler angles, degrees
    Ref<Transform> PlayerOnlySkeleton;     // the player's own seated pose, when it differs
    Ref<Transform> PlayerOnlyDeadSkeleton; // and his own dead pose
    Vector3 PlayerDriverStatusPosition;    // where the player's driver status sits
    Vector3 PlayerDriverStatusRotation;    // Euler angles, degrees
    bool ShowDriverStatusesPoint = false;  // an editor aid only
    float MaxLength = 3.0f; // m: door checks, traffic spacing and sensors size the vehicle by these
    float MaxHeight = DefaultMaxHeight;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.0f; // s of a driver dragged out by force
    int PullForce = 300000;                  // the forces an NPC drives with
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60; // degrees
    Vector3 ArrowPosOffset; // the quest arrow over the vehicle, local
};
