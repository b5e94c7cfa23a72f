#include "game/camera/VehicleCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/CarConfig.h"

static const bool vehicleCameraModeType = ComponentTypes::Register<VehicleCameraMode>("VehicleCameraMode");

Config* VehicleCameraMode::BindConfig()
{
    return GetComponent<CarConfig>();
}
