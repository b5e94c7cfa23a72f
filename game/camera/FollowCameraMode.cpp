/*
 * Provides the steps from which a derived mode composes its frame and physics updates. The
 * filtered target drags targetPos, the collision yields an allowed distance and a look-point
 * factor, the smoothed factor sets cameraTarget, and Place puts the camera behind it. Turning the
 * camera to rotX and rotY and choosing targetDistance are left to the derived mode. Init binds the
 * configuration the steps read, so it must run first, and the derived mode checks config, camera
 * and Target before using steps that need them.
 */
#include "game/camera/FollowCameraMode.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/Config.h"
#include "game/camera/FollowFrame.h"
#include "game/controls/InputManager.h"

using CameraUtils::Math;

namespace
{
// After activation and Reset the view holds behind the target for this long; the Reset input less.
constexpr float ActivateHold = 1.0f;
// HoldBehind subtracts the frame time before testing, so at 0.03 s a frame this holds for three
// calls (0.07, 0.04, 0.01 left).
constexpr float ResetInputHold = 0.1f;

struct Keys
{
    static inline const std::string FOV = "FOV";
    static inline const std::string RotationSpeedX = "RotationSpeedX";
    static inline const std::string RotationSpeedY = "RotationSpeedY";
    static inline const std::string RotationYMax = "RotationYMax";
    static inline const std::string RotationYMin = "RotationYMin";
    static inline const std::string Spring = "Spring";
    static inline const std::string DeadZone = "DeadZone";
};
} // namespace

void FollowCameraMode::Reflect(FieldVisitor& visitor)
{
    CameraMode::Reflect(visitor);
    visitor.Field("LerpFromLastPos", LerpFromLastPos);
}

void FollowCameraMode::Init()
{
    CameraMode::Init();
    Transform* target = Target.Get();
    // Without the flag the followed point keeps its earlier position and the spring drags it to
    // the target from there.
    if (LerpFromLastPos && target)
        targetPos = target->GetPosition();
    if (Camera* view = camera.Get())
        view->GetTransform().LookAt(cameraTarget);
    config = BindConfig();
    if (target)
        lastTargetPos = target->GetPosition();
    targetFilter = PositionFilter(10, 1.0f);
    // Starts the new filter at the target, or at the followed point when there is none, so samples
    // from an earlier activation pull on nothing.
    targetFilter.Reset(target ? target->GetPosition() : targetPos);
    resetTimeout = 0.0f;
}

void FollowCameraMode::OnActivate()
{
    if (config)
        config->SetCameraMode(DefaultConfiguration);
    activateTimeout = ActivateHold;
}

void FollowCameraMode::Reset()
{
    activateTimeout = ActivateHold;
}

void FollowCameraMode::ApplyResetInput()
{
    // Renewed on each call that reads the input; it also cuts a longer hold still running down to
    // 0.1 s.
    if (inputManager && inputManager->GetInput<bool>(InputType::Reset, false))
        activateTimeout = ResetInputHold;
}

void FollowCameraMode::UpdateFOV()
{
    camera->SetFieldOfView(config->GetFloat(Keys::FOV));
}

bool FollowCameraMode::TakeRotationInput(const Vector2& input)
{
    rotationInput = input.SqrMagnitude() > Mathf::Epsilon;
    // Added first and cleared after, so the timeout is exactly zero in a frame with input and
    // otherwise the time since the last.
    rotationInputTimeout += Time::DeltaTime();
    if (rotationInput)
        rotationInputTimeout = 0.0f;
    return rotationInput;
}

void FollowCameraMode::TurnView(const Vector2& input)
{
    Math::ToSpherical(camera->GetTransform().GetForward(), rotX, rotY);
    rotY += config->GetFloat(Keys::RotationSpeedY) * input.y;
    rotX += config->GetFloat(Keys::RotationSpeedX) * input.x;
    // The limits are pitches in degrees, downward positive: with a maximum of 60, a rotY of -1.2
    // (pitch 68.8) becomes -1.047.
    rotY = FollowFrame::ClampPitch(rotY, config->GetFloat(Keys::RotationYMax), config->GetFloat(Keys::RotationYMin));
}

float FollowCameraMode::TargetHeading() const
{
    const Vector3 forward = Target->GetForward();
    // North (+z) gives 0 and east (+x) gives pi/2; the height of the forward is ignored.
    return Mathf::Atan2(forward.x, forward.z);
}

void FollowCameraMode::HoldBehind(float elevation)
{
    activateTimeout -= Time::DeltaTime();
    if (activateTimeout > 0.0f)
    {
        // Overwrites the angles, so a TurnView made earlier in the same frame has no effect during
        // the hold.
        rotY = elevation;
        rotX = TargetHeading();
    }
}

void FollowCameraMode::Collide(float distance)
{
    const Vector3 forward = camera.Get() ? camera->GetTransform().GetForward() : Vector3::Forward;
    // Stores the raw results only; how quickly the working distance and factor follow them is
    // decided elsewhere.
    FollowFrame::Collide(collision, targetPos + GetOffsetPos(), GetTargetHeadPos(), forward, distance,
                         collisionTargetDist, collisionDistance);
}

void FollowCameraMode::SmoothLookPointFactor()
{
    currCollisionTargetDist =
        FollowFrame::SmoothFactor(collision, currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity);
}

void FollowCameraMode::DragFollowedPoint()
{
    const std::optional<Vector3> goal =
        FollowFrame::DeadZoneGoal(targetFilter.GetValue(), targetPos, config->GetVector2(Keys::DeadZone),
                                  camera.Get() ? &camera->GetTransform() : nullptr);
    // No goal means the point rests inside the dead zone. With a zone of 1 by 1 and the target 3 m
    // away, the goal lies 2 m along.
    if (goal)
        targetPos = Vector3::SmoothDamp(targetPos, *goal, springVelocity, config->GetFloat(Keys::Spring),
                                        Mathf::Infinity, Time::DeltaTime());
}

void FollowCameraMode::UpdateDistance()
{
    // A factor of 1 looks at the offset point; 0.25 looks three quarters of the way to the head.
    cameraTarget = FollowFrame::LookPoint(targetPos + GetOffsetPos(), GetTargetHeadPos(), currCollisionTargetDist);
}

void FollowCameraMode::Place()
{
    Transform& eye = camera->GetTransform();
    // Uses the camera's current forward and cameraTarget, so the turn and UpdateDistance must come
    // before it.
    eye.SetPosition(cameraTarget - eye.GetForward() * targetDistance);
}
