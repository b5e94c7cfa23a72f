/*
 * Registers the component and finds its collider and vehicle on first demand, keeping both in Refs
 * for later calls.
 */
#include "game/vehicles/VehicleSource.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool vehicleSourceType = ComponentTypes::Register<VehicleSource>("VehicleSource");

void VehicleSource::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("sourceCollider", sourceCollider);
}

BoxCollider* VehicleSource::SourceCollider()
{
    if (!sourceCollider)
        sourceCollider = GetComponent<BoxCollider>();
    return sourceCollider.Get();
}

DrivableVehicle* VehicleSource::RootVehicle()
{
    // An owner given by SetOwner skips the search; a search that finds nothing is repeated at the
    // next call.
    if (!owner)
        owner = GetComponentInParent<DrivableVehicle>();
    return owner.Get();
}
