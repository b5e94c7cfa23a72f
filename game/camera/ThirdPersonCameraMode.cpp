#include "game/camera/ThirdPersonCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/FollowFrame.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/character/TargetManager.h"
#include "game/controls/InputManager.h"

static const bool thirdPersonCameraModeType =
    ComponentTypes::Register<ThirdPersonCameraMode>("ThirdPersonCameraMode");

using CameraUtils::Math;

namespace
{
constexpr float ElevationToPitch = FollowFrame::ElevationToPitch;
constexpr float PitchToElevation = FollowFrame::PitchToElevation;
// The follow speed counts at most this step, so a teleport does not whip the camera round.
constexpr float MaxFollowStep = 5.0f; // m
// Below this speed the hero counts as standing: the pitch does not settle.
constexpr float SettleSpeed = 0.1f; // m/s
// Within these the return behind the hero has arrived.
constexpr float ReturnArrived = 0.1f; // radians
// After activation and Reset the camera holds behind the hero for this long; the Reset input less.
constexpr float ActivateHold = 1.0f;
constexpr float ResetInputHold = 0.1f;

struct Keys
{
    static inline const std::string FOV = "FOV";
    static inline const std::string RotationSpeedX = "RotationSpeedX";
    static inline const std::string RotationSpeedY = "RotationSpeedY";
    static inline const std::string RotationYMax = "RotationYMax";
    static inline const std::string RotationYMin = "RotationYMin";
    static inline const std::string FollowCoef = "FollowCoef";
    static inline const std::string DefaultYRotation = "DefaultYRotation";
    static inline const std::string AutoYRotation = "AutoYRotation";
    static inline const std::string Distance = "Distance";
    static inline const std::string Spring = "Spring";
    static inline const std::string DeadZone = "DeadZone";
};

float Heading(const Transform& target)
{
    const Vector3 forward = target.GetForward();
    return Mathf::Atan2(forward.x, forward.z);
}
} // namespace

void ThirdPersonCameraMode::Reflect(FieldVisitor& visitor)
{
    CameraMode::Reflect(visitor);
    visitor.Field("AutoResetTimeout", AutoResetTimeout);
    visitor.Field("AutoResetSpeed", AutoResetSpeed);
    visitor.Field("AutoReset", AutoReset);
    visitor.Field("LerpFromLastPos", LerpFromLastPos);
    visitor.Field("AutoAimSensitivity", AutoAimSensitivity);
    visitor.Field("AutoAimDuration", AutoAimDuration);
}

Config* ThirdPersonCameraMode::BindConfig()
{
    return GetComponent<ThirdPersonConfig>();
}

void ThirdPersonCameraMode::Init()
{
    CameraMode::Init();
    Transform* target = Target.Get();
    if (LerpFromLastPos && target)
        targetPos = target->GetPosition();
    if (Camera* view = camera.Get())
        view->GetTransform().LookAt(cameraTarget);
    config = BindConfig();
    if (target)
        lastTargetPos = target->GetPosition();
    targetVelocity = 0.0f;
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(target ? target->GetPosition() : targetPos);
    resetTimeout = 0.0f;
}

void ThirdPersonCameraMode::OnActivate()
{
    if (config)
        config->SetCameraMode(DefaultConfiguration);
    activateTimeout = ActivateHold;
    targetVelocity = 0.0f;
}

void ThirdPersonCameraMode::Reset()
{
    activateTimeout = ActivateHold;
}

void ThirdPersonCameraMode::FixedStepUpdate()
{
    Transform* target = Target.Get();
    if (!target || !config)
        return;
    targetFilter.AddSample(target->GetPosition());
    const Vector3 filtered = targetFilter.GetValue();
    UpdateCollision();
    const std::optional<Vector3> goal = FollowFrame::DeadZoneGoal(
        filtered, targetPos, config->GetVector2(Keys::DeadZone), camera.Get() ? &camera->GetTransform() : nullptr);
    if (!goal)
        return; // the followed point rests
    targetPos = Vector3::SmoothDamp(targetPos, *goal, springVelocity, config->GetFloat(Keys::Spring),
                                    Mathf::Infinity, Time::DeltaTime());
}

void ThirdPersonCameraMode::UpdateCollision()
{
    const float distance = config->GetFloat(Keys::Distance);
    const Vector3 forward = camera.Get() ? camera->GetTransform().GetForward() : Vector3::Forward;
    FollowFrame::Collide(collision, targetPos + GetOffsetPos(), GetTargetHeadPos(), forward, distance,
                         collisionTargetDist, collisionDistance);
    targetDistance = FollowFrame::BlendDistance(collision, targetDistance, collisionDistance);
    currCollisionTargetDist = FollowFrame::SmoothFactor(collision, currCollisionTargetDist,
                                                        collisionTargetDist, collisionTargetVelocity);
}

void ThirdPersonCameraMode::GameUpdate()
{
    CameraMode::GameUpdate();
    if (config && config->GetFloat(Keys::Spring) <= 0.0f &&
        config->GetVector2(Keys::DeadZone).SqrMagnitude() == 0.0f)
        targetPos = targetFilter.GetValue(); // no spring at all
}

void ThirdPersonCameraMode::PostUpdate()
{
    if (disableInput || !inputManager || !config || !camera.Get() || !Target.Get())
        return;
    if (inputManager->GetInput<bool>(InputType::Reset, false))
        activateTimeout = ResetInputHold;
    UpdateFOV();
    if (const InputManager::Input& rotate = inputManager->GetInput(InputType::Rotate); rotate.Valid)
        RotateCamera(std::get<Vector2>(rotate.Value));
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFOV()
{
    camera->SetFieldOfView(config->GetFloat(Keys::FOV));
}

void ThirdPersonCameraMode::RotateCamera(Vector2 input)
{
    rotationInput = input.SqrMagnitude() > Mathf::Epsilon;
    rotationInputTimeout += Time::DeltaTime();
    if (rotationInput)
    {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    // Turns made since the last direction update (the auto-aim's) carry over.
    Math::ToSpherical(camera->GetTransform().GetForward(), rotX, rotY);
    // The input is a step, not a rate: no Δt.
    rotY += config->GetFloat(Keys::RotationSpeedY) * input.y;
    rotX += config->GetFloat(Keys::RotationSpeedX) * input.x;
    rotY = FollowFrame::ClampPitch(rotY, config->GetFloat(Keys::RotationYMax),
                                   config->GetFloat(Keys::RotationYMin));
}

void ThirdPersonCameraMode::UpdateFollow()
{
    const float dt = Time::DeltaTime();
    Vector3 step = targetPos - lastTargetPos;
    step.y = 0.0f;
    targetVelocity = dt > Mathf::Epsilon ? Mathf::Min(step.Magnitude(), MaxFollowStep) / dt : 0.0f;
    if (const InputManager::Input& move = inputManager->GetInput(InputType::Move); move.Valid)
    {
        const Vector2 stick = std::get<Vector2>(move.Value).Normalized();
        // The sideways part of the stick swings the view, faded in over a second after the last turn.
        rotX += Mathf::Clamp01(rotationInputTimeout) * targetVelocity * config->GetFloat(Keys::FollowCoef) *
                Mathf::Sin(Mathf::Atan2(stick.x, stick.y)) * dt * 0.2f;
    }
}

void ThirdPersonCameraMode::UpdateDistance()
{
    cameraTarget = FollowFrame::LookPoint(targetPos + GetOffsetPos(), GetTargetHeadPos(), currCollisionTargetDist);
}

void ThirdPersonCameraMode::UpdateYRotation()
{
    if (rotationInput || !(targetVelocity > SettleSpeed))
        return;
    const float dt = Time::DeltaTime();
    const float pitch =
        Mathf::Lerp(rotY * ElevationToPitch, config->GetFloat(Keys::DefaultYRotation),
                    Mathf::Clamp01(rotationInputTimeout) *
                        Mathf::Clamp01(targetVelocity * config->GetFloat(Keys::AutoYRotation) * dt));
    rotY = pitch * PitchToElevation;
}

void ThirdPersonCameraMode::UpdateDir()
{
    const Transform& target = *Target.Get();
    activateTimeout -= Time::DeltaTime();
    if (activateTimeout > 0.0f)
    {
        rotY = config->GetFloat(Keys::DefaultYRotation) * PitchToElevation;
        rotX = Heading(target); // held straight behind the hero
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    UpdateAutoReset(dir);
    Transform& eye = camera->GetTransform();
    eye.SetForward(dir);
    eye.SetPosition(cameraTarget - eye.GetForward() * targetDistance);
    // Kept as it stands: with a dead zone set, the follow speed measures from where the hero was at
    // activation. The built-in tables set no dead zone.
    if (config->GetVector2(Keys::DeadZone).SqrMagnitude() <= Mathf::Epsilon)
        lastTargetPos = targetPos;
}

void ThirdPersonCameraMode::UpdateAutoReset(Vector3& dir)
{
    if (!AutoReset)
        return;
    const float dt = Time::DeltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f)
        resetTimeout = AutoResetTimeout;
    if (!(resetTimeout < 0.0f) || !hasRotated)
        return;
    const float gx = Heading(*Target.Get());
    const float gy = config->GetFloat(Keys::DefaultYRotation) * PitchToElevation;
    if (Mathf::Abs(gx - rotX) < ReturnArrived && Mathf::Abs(gy - rotY) < ReturnArrived)
        hasRotated = false; // this frame still turns
    Vector3 goal;
    Math::ToCartesian(gx, gy, goal);
    const Quaternion turn = Quaternion::FromToRotation(dir, goal);
    dir = Quaternion::SlerpUnclamped(Quaternion::Identity, turn, dt * AutoResetSpeed * 10.0f) * dir;
}

void ThirdPersonCameraMode::UpdateAutoAim()
{
    const TargetManager* aim = TargetManager::Instance();
    if (!aim || !aim->UseAutoAim)
        return;
    const Transform* target = aim->AutoAimTarget.Get();
    if (target && !target->GetGameObject().IsActiveInHierarchy())
        return; // suspended, its state kept
    const bool aiming = inputManager->GetInput<bool>(InputType::Aim, false) && target;
    if (currentAutoAimPerformed)
    {
        if (!aiming)
        {
            currentAutoAimPerformed = false;
            currentAutoAimDuration = 0.0f;
        }
        return;
    }
    if (!aiming)
        return;
    Transform& eye = camera->GetTransform();
    const float dt = Time::DeltaTime();
    const Vector3 toTarget = target->GetPosition() + aim->TargetLocalOffset() - eye.GetPosition();
    eye.SetForward(Vector3::Lerp(eye.GetForward(), toTarget, AutoAimSensitivity * dt));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration)
        currentAutoAimPerformed = true;
}
