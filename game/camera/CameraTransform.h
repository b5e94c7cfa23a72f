#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Camera;

// The smoothed camera pose of a mode switch: a snapshot of the camera as the old mode left it, which
// chases the pose the new mode sets each frame and then takes the camera's place, so a switch never
// jumps. The chase tightens over timeMax seconds and snaps at its end.
class CameraTransform
{
public:
    // A fresh snapshot of the camera: velocities 0, timeout 0, speedRatio 1.
    void Take(const Camera& camera);
    // One frame of the chase; writes the smoothed pose to the camera. False once it met the mode's pose.
    bool Interpolate(Camera& camera, float speed, float timeMax);

    Vector3 pos;
    Quaternion rot;
    float fov = 60.0f;
    Vector3 posVel;
    Vector3 rotVel; // one velocity per Euler angle
    float fovVel = 0.0f;
    float timeout = 0.0f;    // seconds since the snapshot
    float speedRatio = 1.0f; // 1 at the snapshot, falling to 0
};
