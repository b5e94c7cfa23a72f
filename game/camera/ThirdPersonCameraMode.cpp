/*
 * Runs the ordinary follow camera in two rhythms. The physics step samples the hero's position,
 * checks for collisions and drags the followed point; the frame's PostUpdate then reads input,
 * adjusts the angles rotX and rotY, turns them into a direction and places the camera. Those
 * angles, the followed point and the time since the last rotation input are the state its steps
 * share. The automatic movements (sideways swing, pitch settling, return behind the hero) wait for
 * that time to grow, so they do not fight the player's own turning.
 */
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
// rotY is held as an elevation in radians, while the configuration gives pitches; these factors
// convert between the two.
constexpr float ElevationToPitch = FollowFrame::ElevationToPitch;
constexpr float PitchToElevation = FollowFrame::PitchToElevation;
// The follow speed counts at most this step, so a teleport does not whip the camera round.
constexpr float MaxFollowStep = 5.0f; // m
// Below this speed the hero counts as standing: the pitch does not settle.
constexpr float SettleSpeed = 0.1f; // m/s
// Within these the return behind the hero has arrived.
constexpr float ReturnArrived = 0.1f; // radians

// The configuration keys, built once as strings so that the lookups in each frame need not make
// them again. They must match the names in the configuration's tables.
struct Keys
{
    static inline const std::string FollowCoef = "FollowCoef";
    static inline const std::string DefaultYRotation = "DefaultYRotation";
    static inline const std::string AutoYRotation = "AutoYRotation";
    static inline const std::string Distance = "Distance";
    static inline const std::string Spring = "Spring";
    static inline const std::string DeadZone = "DeadZone";
};
} // namespace

// Only the settings are reflected; running state such as hasRotated and the auto-aim timer is left
// out.
void ThirdPersonCameraMode::Reflect(FieldVisitor& visitor)
{
    FollowCameraMode::Reflect(visitor);
    visitor.Field("AutoResetTimeout", AutoResetTimeout);
    visitor.Field("AutoResetSpeed", AutoResetSpeed);
    visitor.Field("AutoReset", AutoReset);
    visitor.Field("AutoAimSensitivity", AutoAimSensitivity);
    visitor.Field("AutoAimDuration", AutoAimDuration);
}

Config* ThirdPersonCameraMode::BindConfig()
{
    return GetComponent<ThirdPersonConfig>();
}

void ThirdPersonCameraMode::Init()
{
    FollowCameraMode::Init();
    targetVelocity = 0.0f;
}

void ThirdPersonCameraMode::OnActivate()
{
    FollowCameraMode::OnActivate();
    // Otherwise GetTargetVelocity would report the speed of the previous activation until the next
    // UpdateFollow.
    targetVelocity = 0.0f;
}

void ThirdPersonCameraMode::FixedStepUpdate()
{
    Transform* target = Target.Get();
    if (!target || !config)
        return;
    // One sample per physics step, not per frame, keeps the smoothing independent of the frame
    // rate.
    targetFilter.AddSample(target->GetPosition());
    UpdateCollision();
    DragFollowedPoint();
}

void ThirdPersonCameraMode::UpdateCollision()
{
    Collide(config->GetFloat(Keys::Distance));
    targetDistance = FollowFrame::BlendDistance(collision, targetDistance, collisionDistance);
    SmoothLookPointFactor();
}

void ThirdPersonCameraMode::GameUpdate()
{
    CameraMode::GameUpdate();
    // Both settings must be zero for the followed point to take the filtered position directly.
    if (config && config->GetFloat(Keys::Spring) <= 0.0f &&
        config->GetVector2(Keys::DeadZone).SqrMagnitude() == 0.0f)
        targetPos = targetFilter.GetValue(); // no spring at all
}

// The order matters. UpdateFollow measures the speed that UpdateYRotation needs, and does so
// before UpdateDir moves lastTargetPos up to the followed point. UpdateAutoAim comes last because
// UpdateDir sets the camera's forward and would overwrite its turn.
void ThirdPersonCameraMode::PostUpdate()
{
    if (disableInput || !inputManager || !config || !camera.Get() || !Target.Get())
        return;
    ApplyResetInput();
    UpdateFOV();
    if (const InputManager::Input& rotate = inputManager->GetInput(InputType::Rotate); rotate.Valid)
        RotateCamera(std::get<Vector2>(rotate.Value));
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::RotateCamera(Vector2 input)
{
    if (TakeRotationInput(input))
        hasRotated = true;
    TurnView(input); // the auto-aim's turn since the last direction update carries over
}

void ThirdPersonCameraMode::UpdateFollow()
{
    const float dt = Time::DeltaTime();
    Vector3 step = targetPos - lastTargetPos;
    // Height is left out, so jumping or falling does not count as running.
    step.y = 0.0f;
    // A frame with almost no time gives speed 0 instead of a division by zero. A teleport of 100 m
    // in a 0.02 s frame counts as 5 m, which is 250 m/s.
    targetVelocity = dt > Mathf::Epsilon ? Mathf::Min(step.Magnitude(), MaxFollowStep) / dt : 0.0f;
    if (const InputManager::Input& move = inputManager->GetInput(InputType::Move); move.Valid)
    {
        const Vector2 stick = std::get<Vector2>(move.Value).Normalized();
        // The sideways part of the stick swings the view, faded in over a second after the last turn.
        rotX += Mathf::Clamp01(rotationInputTimeout) * targetVelocity * config->GetFloat(Keys::FollowCoef) *
                Mathf::Sin(Mathf::Atan2(stick.x, stick.y)) * dt * 0.2f;
    }
}

void ThirdPersonCameraMode::UpdateYRotation()
{
    if (rotationInput || !(targetVelocity > SettleSpeed))
        return;
    const float dt = Time::DeltaTime();
    // The blend runs in pitch, the unit of the setting, and is converted back afterwards. At 5 m/s
    // with AutoYRotation 1 and a 0.02 s frame, the pitch covers a tenth of the remaining way once
    // a second has passed since the last turn.
    const float pitch =
        Mathf::Lerp(rotY * ElevationToPitch, config->GetFloat(Keys::DefaultYRotation),
                    Mathf::Clamp01(rotationInputTimeout) *
                        Mathf::Clamp01(targetVelocity * config->GetFloat(Keys::AutoYRotation) * dt));
    rotY = pitch * PitchToElevation;
}

void ThirdPersonCameraMode::UpdateDir()
{
    HoldBehind(config->GetFloat(Keys::DefaultYRotation) * PitchToElevation);
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // May bend dir toward the hero's back, so it has to run before the camera takes the direction.
    UpdateAutoReset(dir);
    camera->GetTransform().SetForward(dir);
    Place();
    // Kept as it stands: with a dead zone set, the follow speed measures from where the hero was at
    // activation. The built-in tables set no dead zone.
    if (config->GetVector2(Keys::DeadZone).SqrMagnitude() <= Mathf::Epsilon)
        lastTargetPos = targetPos;
}

// Counts down to the return behind the hero and, once it is due, turns dir part of the way there.
// The angles rotX and rotY are not changed here.
void ThirdPersonCameraMode::UpdateAutoReset(Vector3& dir)
{
    if (!AutoReset)
        return;
    const float dt = Time::DeltaTime();
    resetTimeout -= dt;
    // A recent turn keeps refilling the countdown, so the full AutoResetTimeout has to pass after
    // the player stops.
    if (rotationInputTimeout < 0.1f)
        resetTimeout = AutoResetTimeout;
    if (!(resetTimeout < 0.0f) || !hasRotated)
        return;
    const float gx = TargetHeading();
    const float gy = config->GetFloat(Keys::DefaultYRotation) * PitchToElevation;
    if (Mathf::Abs(gx - rotX) < ReturnArrived && Mathf::Abs(gy - rotY) < ReturnArrived)
        hasRotated = false; // this frame still turns
    Vector3 goal;
    Math::ToCartesian(gx, gy, goal);
    const Quaternion turn = Quaternion::FromToRotation(dir, goal);
    // Turns by a fraction of the remaining angle, so the return slows as it nears its goal: a 0.02
    // s frame at speed 1 covers a fifth of it.
    dir = Quaternion::SlerpUnclamped(Quaternion::Identity, turn, dt * AutoResetSpeed * 10.0f) * dir;
}

// Turns the camera toward the auto-aim target while aim is held, until AutoAimDuration is used up.
// After that currentAutoAimPerformed blocks further turning until the aim is released or the
// target is gone, which also clears the timer.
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
    // toTarget keeps its length, so a distant target pulls harder: at weight 0.02, one 10 m away
    // adds 0.2 against 0.98 of the current forward.
    eye.SetForward(Vector3::Lerp(eye.GetForward(), toTarget, AutoAimSensitivity * dt));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration)
        currentAutoAimPerformed = true;
}
