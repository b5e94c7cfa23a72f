/*
 * Prepares the car a robot folds into without calling the base Init: the status is initialised
 * with false instead of true, and no water sensor is searched for among the children. The template
 * check comes first, so a throw leaves nothing half prepared.
 */
#include "game/vehicles/DrivableCarForTransformer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/VehicleStatus.h"

#include <stdexcept>

static const bool drivableCarForTransformerType =
    ComponentTypes::Register<DrivableCarForTransformer>("DrivableCarForTransformer");

void DrivableCarForTransformer::Init()
{
    if (!VehicleControllerPrefab)
        throw std::runtime_error(GetName() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus())
        status->Initialization(false);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeBodyColor(BodyRenderers);
    // Only the sensor the template names: a form has no other to look for.
    if (WaterSensor* sensor = GetWaterSensor())
        sensor->Init();
}
