#pragma once

#include "game/camera/ThirdPersonCameraMode.h"

// The on-foot camera of the big models: the same camera, read from the big models' configuration.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode
{
public:
    Type GetType() const override { return Type::ThirdPersonBig; }

protected:
    Config* BindConfig() override;
};
