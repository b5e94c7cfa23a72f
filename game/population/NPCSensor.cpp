/*
 * Turns the trigger events of a sight volume into additions to and removals from a smart
 * controller's targets. Both handlers first ask for a controller that is ready and do nothing
 * without one, then search upward from the touched collider for whoever it belongs to.
 */
#include "game/population/NPCSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/character/HitEntity.h"
#include "game/population/DriverStatus.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

static const bool npcSensorType = ComponentTypes::Register<NPCSensor>("NPCSensor");

void NPCSensor::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("SmartNpcController", SmartNpcController);
}

// Null covers both a missing link and a controller that is not inited yet, so one check is enough
// for the handlers.
SmartHumanoidController* NPCSensor::ActiveController() const
{
    SmartHumanoidController* controller = SmartNpcController.Get();
    return controller && controller->IsInited() ? controller : nullptr;
}

void NPCSensor::OnTriggerEnter(Collider& other)
{
    SmartHumanoidController* controller = ActiveController();
    if (!controller)
        return;
    // No return follows, since the same collider may also belong to a vehicle.
    if (HitEntity* entity = other.GetComponentInParent<HitEntity>())
        controller->AddTarget(entity, false);
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (!vehicle)
        return;
    // A vehicle without a driver adds nothing in this block.
    if (DriverStatus* driver = vehicle->CurrentDriver.Get())
    {
        if (vehicle->DriverIsVulnerable())
            controller->AddTarget(driver, true);
        else
            controller->AddTarget(vehicle->GetVehicleStatus(), false);
    }
    // Independent of the driver: with a vulnerable driver aboard, both the driver and the vehicle
    // are added.
    if (controller->VehiclesAsTargets)
        controller->AddTarget(vehicle->GetVehicleStatus(), true);
}

void NPCSensor::OnTriggerExit(Collider& other)
{
    SmartHumanoidController* controller = ActiveController();
    if (!controller)
        return;
    HitEntity* entity = other.GetComponentInParent<HitEntity>();
    if (!entity)
        return;
    if (DebugLog)
        Log::Info("NPCSensor: '", entity->GetGameObject().GetName(), "' left the sight");
    controller->RemoveTarget(entity, true);
}
