/*
 * Picks the seated driver for a vehicle by a weighted draw from that vehicle's own mix, with a
 * default driver to fall back on. Reflection exposes the mixes and the default as named fields.
 */
#include "game/population/VehicleDriversWeight.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

// Initialising this constant performs the registration at program start; its value isn't read
// here.
static const bool vehicleDriversWeightType =
    ComponentTypes::Register<VehicleDriversWeight>("VehicleDriversWeight");

void VehicleDriversWeight::VehicleDistribution::Reflect(FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("Vehicle", Vehicle);
    visitor.Field("Distribution", Distribution);
}

void VehicleDriversWeight::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DefaultDriver", DefaultDriver);
    visitor.Field("VehicleDistributions", VehicleDistributions);
}

DummyDriver* VehicleDriversWeight::GetVehicleDriver(const DrivableVehicle* vehicle, Random& random) const
{
    for (const VehicleDistribution& entry : VehicleDistributions)
        if (entry.Vehicle.Get() == vehicle)
        {
            GameObject* drawn = entry.Distribution.GetRandomPrefab(random);
            // An empty draw and an object without a DummyDriver are treated alike: both fall
            // through to the default.
            if (DummyDriver* driver = drawn ? drawn->GetComponent<DummyDriver>() : nullptr)
                return driver;
            // Ends the search at the first match, so a second entry for the same vehicle is never
            // consulted.
            break;
        }
    if (GameManager::ShowDebugs)
        Log::Info("Driver for '", vehicle ? vehicle->GetName() : std::string("null"), "' not find");
    return DefaultDriver.Get();
}
