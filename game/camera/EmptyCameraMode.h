#pragma once

#include "game/camera/CameraMode.h"

// A mode that places nothing: the camera stays where the last mode left it.
class EmptyCameraMode : public CameraMode
{
public:
    Type GetType() const override { return Type::None; }
    void Init() override;
};
