#pragma once

#include "game/camera/CameraMode.h"

// The camera over the fallen hero: a slow orbit round his body at a fixed pitch, keeping the
// distance it had when the death began.
class DeadCameraMode : public CameraMode
{
public:
    Type GetType() const override { return Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    void UpdateFOV();
    void RotateCamera();
    void UpdateDir();
    Vector3 LookPoint() const;

    float rotX = 0.0f;  // azimuth, radians
    float rotY = 0.0f;  // elevation, radians; negative looks down
    float angle = 0.0f; // this frame's azimuth step, radians
};
