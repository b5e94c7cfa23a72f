#include "game/vehicles/VehicleSpecific.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool vehicleSpecificType = ComponentTypes::Register<VehicleSpecific>("VehicleSpecific");

void VehicleSpecific::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Name", Name);
    visitor.Field("HasRadio", HasRadio);
    visitor.Field("Skeleton", Skeleton);
    visitor.Field("PlayerOnlySkeleton", PlayerOnlySkeleton);
    visitor.Field("PlayerDriverStatusPosition", PlayerDriverStatusPosition);
    visitor.Field("PlayerDriverStatusRotation", PlayerDriverStatusRotation);
}

Transform* VehicleSpecific::PlayerSkeleton() const
{
    if (Transform* own = PlayerOnlySkeleton.Get())
        return own;
    return Skeleton.Get();
}
