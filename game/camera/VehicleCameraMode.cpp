#include "game/camera/VehicleCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/CarConfig.h"
#include "game/camera/Config.h"
#include "game/camera/FollowFrame.h"
#include "game/controls/Controls.h"

static const bool vehicleCameraModeType = ComponentTypes::Register<VehicleCameraMode>("VehicleCameraMode");

using CameraUtils::Math;

namespace
{
constexpr float MetresPerSecondToKmh = 3.6f;
// The automatic turn waits while the stick was used this recently.
constexpr float StickRecent = 0.1f; // s

struct Keys
{
    static inline const std::string DefaultYRotation = "DefaultYRotation";
    static inline const std::string Distance = "Distance";
    static inline const std::string SpeedRollback = "SpeedRollback";
    static inline const std::string Spring = "Spring";
    static inline const std::string DeadZone = "DeadZone";
    static inline const std::string AutoReset = "AutoReset";
    static inline const std::string AutoResetTimeout = "AutoResetTimeout";
    static inline const std::string WhenRotateSpeed = "WhenRotateSpeed";
    static inline const std::string AutoTurnMinSpeed = "AutoTurnMinSpeed";
    static inline const std::string AutoTurnAcceleration = "AutoTurnAcceleration";
    static inline const std::string AutoTurnMaxSpeed = "AutoTurnMaxSpeed";
};
} // namespace

Config* VehicleCameraMode::BindConfig()
{
    return GetComponent<CarConfig>();
}

void VehicleCameraMode::Init()
{
    FollowCameraMode::Init();
    targetVelocity = Vector3::Zero;
    velocityFilter = PositionFilter(10, 1.0f);
    velocityFilter.Reset(Vector3::Zero);
}

void VehicleCameraMode::OnActivate()
{
    FollowCameraMode::OnActivate();
    targetVelocity = Vector3::Zero;
}

void VehicleCameraMode::FixedStepUpdate()
{
    Transform* target = Target.Get();
    if (!target || !config)
        return;
    targetFilter.AddSample(target->GetPosition());
    UpdateCollision();
    UpdateTargetVelocity();
    if (config->GetVector2(Keys::DeadZone).SqrMagnitude() <= Mathf::Epsilon)
    {
        // Toward the vehicle itself, not its filtered position: the speed measure reads this lag.
        targetPos = Vector3::SmoothDamp(lastTargetPos, target->GetPosition(), springVelocity,
                                        config->GetFloat(Keys::Spring), Mathf::Infinity, Time::DeltaTime());
        lastTargetPos = targetPos;
    }
    else
        DragFollowedPoint(); // kept as it stands: lastTargetPos then never moves on
}

void VehicleCameraMode::UpdateTargetVelocity()
{
    const float dt = Time::DeltaTime();
    if (!(dt > 0.0f))
        return;
    targetVelocity = (Target->GetPosition() - lastTargetPos) / dt;
    velocityFilter.AddSample(targetVelocity);
}

void VehicleCameraMode::UpdateCollision()
{
    Collide(config->GetFloat(Keys::Distance) + rollbackDistance);
    targetDistance = FollowFrame::BlendDistance(collision, targetDistance, collisionDistance);
    SmoothLookPointFactor();
}

void VehicleCameraMode::PostUpdate()
{
    // No check of disableInput: a driven vehicle's view always follows.
    if (!config || !camera.Get() || !Target.Get())
        return;
    ApplyResetInput();
    UpdateFOV();
    RotateCamera();
    UpdateDistance();
    if (!TurnsInStep())
        UpdateDir();
}

void VehicleCameraMode::RotateCamera()
{
    const Vector2 input(Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R"));
    if (TakeRotationInput(input))
        autoRotSpeed = config->GetFloat(Keys::AutoTurnMinSpeed);
    TurnView(input);
}

float VehicleCameraMode::GoalElevation() const
{
    return config->GetFloat(Keys::DefaultYRotation) * FollowFrame::PitchToElevation;
}

void VehicleCameraMode::UpdateDir()
{
    Aim();
    Place();
    UpdateRollback();
}

void VehicleCameraMode::Aim()
{
    HoldBehind(GoalElevation());
    UpdateAutoReset();
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    camera->GetTransform().SetForward(dir);
}

void VehicleCameraMode::UpdateRollback()
{
    rollbackDistance = config->GetFloat(Keys::Distance) *
                       Mathf::Clamp01(config->GetFloat(Keys::SpeedRollback) * velocityFilter.GetValue().Magnitude());
}

void VehicleCameraMode::UpdateAutoReset()
{
    if (!config->GetBool(Keys::AutoReset))
        return;
    const float dt = Time::DeltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < StickRecent)
        resetTimeout = config->GetFloat(Keys::AutoResetTimeout);
    if (resetTimeout > 0.0f)
    {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float speed = targetVelocity.Magnitude() * MetresPerSecondToKmh;
    const float threshold = config->GetFloat(Keys::WhenRotateSpeed);
    const float minSpeed = config->GetFloat(Keys::AutoTurnMinSpeed);
    float goalX = rotX;
    if (speed > threshold || (autoCameraVelocityTurn && speed > 0.1f * threshold))
    {
        goalX = Mathf::Atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
    }
    else
        autoRotSpeed = minSpeed;
    if (autoCameraVelocityTurn && speed < 0.1f * threshold)
        autoCameraVelocityTurn = false; // this frame's goal stays
    Vector3 goal;
    Vector3 current;
    Math::ToCartesian(goalX, GoalElevation(), goal);
    Math::ToCartesian(rotX, rotY, current);
    const Quaternion turn = Quaternion::FromToRotation(current, goal);
    const float angle = Quaternion::Angle(Quaternion::Identity, turn);
    // The lower bound first: the speed never drops while turning, grows by at most the acceleration
    // a frame and stays under the remaining angle unless the lower bound forces it.
    const float upper = Mathf::Min(autoRotSpeed * config->GetFloat(Keys::AutoTurnAcceleration),
                                   config->GetFloat(Keys::AutoTurnMaxSpeed));
    autoRotSpeed = angle < autoRotSpeed ? autoRotSpeed : Mathf::Min(angle, upper);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity, turn, autoRotSpeed * dt);
    // The step's angle is what RotateTowards turned, not Quaternion::Angle of it: that reads every turn
    // under 0.16° as none, and at 50 frames a second the 5°/s start would then restart every frame and
    // never accelerate. Only an arrived turn (or a still frame) starts the next one slow.
    if (Mathf::Min(angle, autoRotSpeed * dt) < Mathf::Epsilon)
        autoRotSpeed = minSpeed;
    Math::ToSpherical(step * current, rotX, rotY);
}
