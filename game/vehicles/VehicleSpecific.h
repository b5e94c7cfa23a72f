#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleList.h"

// The detailed model of a vehicle, pooled under its controller while the player drives it: which
// model it is, where the driver sits and whether the radio plays.
class VehicleSpecific : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // The seat pose for the player: the player-only skeleton when the model has one.
    Transform* PlayerSkeleton() const;

    VehicleList Name = VehicleList::None;
    bool HasRadio = true;
    Ref<Transform> Skeleton;            // the seated pose of any driver
    Ref<Transform> PlayerOnlySkeleton;  // the player's own seated pose, when it differs
    Vector3 PlayerDriverStatusPosition; // where the player's driver status sits
    Vector3 PlayerDriverStatusRotation; // Euler angles, degrees
};
