/*
 * Hands the model's data to a field visitor and picks the player's poses. Both pickers prefer the
 * player-only transform and otherwise give the NPC driver's, so a caller need not ask whether the
 * model has its own.
 */
#include "game/vehicles/VehicleSpecific.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool vehicleSpecificType = ComponentTypes::Register<VehicleSpecific>("VehicleSpecific");

void VehicleSpecific::Reflect(FieldVisitor& visitor)
{
    // The base class's fields go first. A member left out of this list is not visited and keeps
    // its default.
    Component::Reflect(visitor);
    visitor.Field("Name", Name);
    visitor.Field("Skeleton", Skeleton);
    visitor.Field("SkeletonDead", SkeletonDead);
    visitor.Field("DriverStatusPosition", DriverStatusPosition);
    visitor.Field("DriverStatusRotation", DriverStatusRotation);
    visitor.Field("PlayerOnlySkeleton", PlayerOnlySkeleton);
    visitor.Field("PlayerOnlyDeadSkeleton", PlayerOnlyDeadSkeleton);
    visitor.Field("PlayerDriverStatusPosition", PlayerDriverStatusPosition);
    visitor.Field("PlayerDriverStatusRotation", PlayerDriverStatusRotation);
    visitor.Field("ShowDriverStatusesPoint", ShowDriverStatusesPoint);
    visitor.Field("MaxLength", MaxLength);
    visitor.Field("MaxHeight", MaxHeight);
    visitor.Field("MaxWidth", MaxWidth);
    visitor.Field("HasRadio", HasRadio);
    visitor.Field("forceGetOutAnimationLength", forceGetOutAnimationLength);
    visitor.Field("PullForce", PullForce);
    visitor.Field("EngineTorque", EngineTorque);
    visitor.Field("RotateForce", RotateForce);
    visitor.Field("BrakeTorque", BrakeTorque);
    visitor.Field("SteerMaxAngle", SteerMaxAngle);
    visitor.Field("ArrowPosOffset", ArrowPosOffset);
}

Transform* VehicleSpecific::PlayerSkeleton() const
{
    if (Transform* own = PlayerOnlySkeleton.Get())
        return own;
    // Null when the model has neither pose.
    return Skeleton.Get();
}

// Falls back independently of the seated pose: a model may have a player's seat pose and still
// share the NPC's dead one.
Transform* VehicleSpecific::PlayerDeadSkeleton() const
{
    if (Transform* own = PlayerOnlyDeadSkeleton.Get())
        return own;
    return SkeletonDead.Get();
}
