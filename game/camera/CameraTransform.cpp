#include "game/camera/CameraTransform.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraUtils.h"

namespace
{
// The fov settles on its own short clock, whatever the transition's speed.
constexpr float FovSmoothTime = 0.05f;
// Below these the chase has met the mode's pose.
constexpr float MetSqrDistance = 0.001f;
constexpr float MetAngle = 0.001f; // degrees
constexpr float MetFov = 0.001f;
} // namespace

void CameraTransform::Take(const Camera& camera)
{
    const Transform& eye = camera.GetTransform();
    pos = eye.GetPosition();
    rot = eye.GetRotation();
    fov = camera.GetFieldOfView();
    posVel = Vector3::Zero;
    rotVel = Vector3::Zero;
    fovVel = 0.0f;
    timeout = 0.0f;
    speedRatio = 1.0f;
}

bool CameraTransform::Interpolate(Camera& camera, float speed, float timeMax)
{
    Transform& eye = camera.GetTransform();
    const float dt = Time::DeltaTime();
    // A paused frame: the mode placed nothing, so the camera shows the chase itself and would read as
    // met. The chase holds instead of ending, to go on once time runs again.
    if (!(dt > 0.0f))
    {
        eye.SetPositionAndRotation(pos, rot);
        camera.SetFieldOfView(fov);
        return true;
    }
    const float smoothTime = speedRatio * speed; // the ratio of the previous step
    const Vector3 goalPos = eye.GetPosition();
    const Quaternion goalRot = eye.GetRotation();
    const float goalFov = camera.GetFieldOfView();

    pos = Vector3::SmoothDamp(pos, goalPos, posVel, smoothTime, Mathf::Infinity, dt);
    const Vector3 from = rot.EulerAngles();
    const Vector3 to = goalRot.EulerAngles();
    const Vector3 angles(Mathf::SmoothDampAngle(from.x, to.x, rotVel.x, smoothTime, Mathf::Infinity, dt),
                         Mathf::SmoothDampAngle(from.y, to.y, rotVel.y, smoothTime, Mathf::Infinity, dt),
                         Mathf::SmoothDampAngle(from.z, to.z, rotVel.z, smoothTime, Mathf::Infinity, dt));
    if (!Mathf::IsNaN(angles.x) && !Mathf::IsNaN(angles.y) && !Mathf::IsNaN(angles.z))
        rot = Quaternion::Euler(angles);
    CameraUtils::Math::CorrectRotationUp(rot);
    fov = Mathf::SmoothDamp(fov, goalFov, fovVel, FovSmoothTime, Mathf::Infinity, dt);

    const bool finished = (goalPos - pos).SqrMagnitude() < MetSqrDistance &&
                          Quaternion::Angle(goalRot, rot) < MetAngle && Mathf::Abs(fov - goalFov) < MetFov;
    timeout += dt;
    speedRatio = 1.0f - Mathf::Clamp01(timeout / timeMax);

    eye.SetPositionAndRotation(pos, rot);
    camera.SetFieldOfView(fov);
    return !finished;
}
