#include "game/camera/FlyCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/Config.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/FollowFrame.h"

static const bool flyCameraModeType = ComponentTypes::Register<FlyCameraMode>("FlyCameraMode");

namespace
{
const std::string Distance = "Distance";
const std::string Spring = "Spring";
const std::string DeadZone = "DeadZone";
const std::string AircraftMode = "Aircraft";
} // namespace

float FlyCameraMode::TravelPitch(const Vector3& velocity)
{
    // A zero velocity looks along identity: level.
    return Quaternion::LookRotation(velocity).EulerAngles().x;
}

Config* FlyCameraMode::BindConfig()
{
    return GetComponent<FlyConfig>();
}

void FlyCameraMode::Init()
{
    VehicleCameraMode::Init();
    // Each activation starts from the built-in modes, forgetting a mode a craft chose before.
    if (config)
        config->LoadDefault();
}

bool FlyCameraMode::TurnsInStep() const
{
    return config->GetCurrentMode() == AircraftMode;
}

float FlyCameraMode::GoalElevation() const
{
    return TravelPitch(velocityFilter.GetValue()) * FollowFrame::PitchToElevation;
}

void FlyCameraMode::GameUpdate()
{
    CameraMode::GameUpdate();
    Transform* target = Target.Get();
    if (!config || !target)
        return;
    FollowUnsprung(*target);
    if (const float dt = Time::DeltaTime(); dt > 0.0f)
    {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate()
{
    Transform* target = Target.Get();
    if (!target || !config)
        return;
    targetFilter.AddSample(target->GetPosition());
    const bool inStep = TurnsInStep() && camera.Get();
    if (inStep)
        UpdateDir();
    UpdateCollision();
    DragFollowedPoint();
    if (inStep)
    {
        // Placed from the followed point the frame's update would place it from: from the frame
        // before's look point the view would fall a step behind, and the switch to the step would jump.
        FollowUnsprung(*target);
        UpdateDistance();
        Place();
    }
}

void FlyCameraMode::FollowUnsprung(const Transform& target)
{
    if (config->GetFloat(Spring) <= 0.0f && config->GetVector2(DeadZone).SqrMagnitude() == 0.0f)
        targetPos = target.GetPosition(); // no spring at all: the target itself
}

void FlyCameraMode::UpdateCollision()
{
    Collide(config->GetFloat(Distance) + rollbackDistance);
    targetDistance = collisionDistance; // at once: a flyer's view has no time to ease in
    SmoothLookPointFactor();
}

void FlyCameraMode::UpdateDir()
{
    Aim();
    if (!TurnsInStep())
        Place(); // else the step places it once the followed point moved
    UpdateRollback();
    lastTargetPos = targetPos;
}
