#include "game/vehicles/VehicleController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/VehicleSpecific.h"

static const bool vehicleControllerType = ComponentTypes::Register<VehicleController>("VehicleController");

void VehicleController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("CameraModeType", CameraModeType);
    visitor.Field("ConfigName", ConfigName);
}
