#pragma once

#include "game/camera/ThirdPersonCameraMode.h"

// The chase camera of driven ground vehicles. For now it follows the vehicle with the on-foot camera's
// frame (followed point, look point, collision, pitch limits), read from the vehicle configurations.
class VehicleCameraMode : public ThirdPersonCameraMode
{
public:
    Type GetType() const override { return Type::ThirdPersonVehicle; }

protected:
    Config* BindConfig() override;
};
