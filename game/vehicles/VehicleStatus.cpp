#include "game/vehicles/VehicleStatus.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/camera/IgnoreCollision.h"
#include "game/core/PoolManager.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool vehicleStatusType = ComponentTypes::Register<VehicleStatus>("VehicleStatus");

void VehicleStatus::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("IsArmored", IsArmored);
    visitor.Field("AdditionalColliders", AdditionalColliders);
}

void VehicleStatus::Initialization(bool setUpHealth)
{
    HitEntity::Initialization(setUpHealth);
    if (!MainCollider)
        MainCollider = GetComponent<Collider>();
}

DrivableVehicle* VehicleStatus::GetRootVehicle()
{
    if (!rootDrivableVehicle)
        rootDrivableVehicle = GetComponentInParent<DrivableVehicle>();
    return rootDrivableVehicle.Get();
}

HitEntity* VehicleStatus::GetVehicleDriver()
{
    DrivableVehicle* vehicle = GetRootVehicle();
    return vehicle ? vehicle->CurrentDriver.Get() : nullptr;
}

void VehicleStatus::SetCameraIgnoreCollision()
{
    AddIgnoreMarker(GetGameObject());
    for (const Ref<Collider>& collider : AdditionalColliders)
        if (Collider* present = collider.Get())
            AddIgnoreMarker(present->GetGameObject());
    // A vehicle that goes back to its pool while driven (a wreck, a despawn) must not keep them.
    if (DrivableVehicle* vehicle = GetRootVehicle())
        if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
            pools->AddBeforeReturnEvent(&vehicle->GetGameObject(), *this, &VehicleStatus::OnVehicleReturned);
}

void VehicleStatus::AddIgnoreMarker(GameObject& object)
{
    ignoreCollisionsInstance.push_back(&object.AddComponent<IgnoreCollision>());
}

void VehicleStatus::RemoveCameraIgnoreCollision()
{
    for (const Ref<IgnoreCollision>& marker : ignoreCollisionsInstance)
        if (IgnoreCollision* present = marker.Get())
            Object::Destroy(*present);
    ignoreCollisionsInstance.clear();
}

void VehicleStatus::OnVehicleReturned(GameObject&)
{
    RemoveCameraIgnoreCollision();
}
