/*
 * Turns the camera round its target at a fixed pitch. OnActivate measures the distance once; after
 * that each PostUpdate sets the field of view, derives new angles from the camera's present
 * direction, and places the eye that far back from the look point.
 */
#include "game/camera/DeadCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/DeadConfig.h"

static const bool deadCameraModeType = ComponentTypes::Register<DeadCameraMode>("DeadCameraMode");

using CameraUtils::Math;

namespace
{
// The pitch in degrees, downward positive, as an elevation in radians.
constexpr float PitchToElevation = -0.017453292f;

const std::string FOV = "FOV";
const std::string RotationSpeed = "RotationSpeed"; // radians per second
const std::string Angle = "Angle";
} // namespace

void DeadCameraMode::Init()
{
    CameraMode::Init();
    if (Camera* view = camera.Get(); view && Target.Get())
        view->GetTransform().LookAt(LookPoint());
    // Stays null if the object has no DeadConfig, and PostUpdate then does nothing.
    config = GetComponent<DeadConfig>();
}

void DeadCameraMode::OnActivate()
{
    if (Camera* view = camera.Get(); view && Target.Get())
        targetDistance = Vector3::Distance(view->GetTransform().GetPosition(), LookPoint());
}

void DeadCameraMode::PostUpdate()
{
    // The helpers below dereference all three without checking, so they rely on this test.
    if (!config || !camera.Get() || !Target.Get())
        return;
    UpdateFOV();
    RotateCamera();
    UpdateDir();
}

void DeadCameraMode::UpdateFOV()
{
    camera->SetFieldOfView(config->GetFloat(FOV));
}

void DeadCameraMode::RotateCamera()
{
    // The heading is read back from the camera each frame, so the orbit continues from wherever
    // the camera points. The elevation read here is overwritten below.
    Math::ToSpherical(camera->GetTransform().GetForward(), rotX, rotY);
    angle = config->GetFloat(RotationSpeed) * Time::DeltaTime();
    rotX += angle;
    // For example, 50 degrees becomes about -0.873 radians, which looks down.
    rotY = config->GetFloat(Angle) * PitchToElevation;
}

void DeadCameraMode::UpdateDir()
{
    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    Transform& eye = camera->GetTransform();
    eye.SetForward(forward);
    cameraTarget = LookPoint();
    // Backing away along the view direction keeps the look point in the centre of the view.
    eye.SetPosition(cameraTarget - forward * targetDistance);
}

Vector3 DeadCameraMode::LookPoint() const
{
    return Target->GetPosition() + GetOffsetPos();
}
