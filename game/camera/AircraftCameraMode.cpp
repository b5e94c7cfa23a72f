#include "game/camera/AircraftCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/AircraftConfig.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableShark.h"

static const bool aircraftCameraModeType = ComponentTypes::Register<AircraftCameraMode>("AircraftCameraMode");

namespace
{
// The share of the height gap closed per second.
constexpr float HeightRate = 8.0f;
} // namespace

Config* AircraftCameraMode::BindConfig()
{
    return GetComponent<AircraftConfig>();
}

void AircraftCameraMode::Init()
{
    FlyCameraMode::Init();
    missingAnchorLogged = false;
    localCameraTransform = nullptr;
    FindLocalCameraTransform();
}

void AircraftCameraMode::FindLocalCameraTransform()
{
    const Transform* target = Target.Get();
    if (!target)
        return;
    const GameObject& object = target->GetGameObject();
    const DrivableVehicle* craft = object.GetComponentInChildren<DrivableAircraft>();
    if (!craft)
        craft = object.GetComponentInChildren<DrivableShark>();
    if (craft)
        localCameraTransform = craft->CameraTarget.Get();
}

void AircraftCameraMode::FixedStepUpdate()
{
    Transform* target = Target.Get();
    if (!target || !config || !camera.Get())
        return;
    targetFilter.AddSample(target->GetPosition());
    UpdateDir(); // at the anchor, every step
    UpdateCollision();
    DragFollowedPoint();
}

void AircraftCameraMode::PostUpdate()
{
    // The stick has no say in this view, and the hold behind changes nothing of it.
    if (!config || !camera.Get() || !Target.Get())
        return;
    ApplyResetInput();
    UpdateFOV();
    UpdateDistance();
}

void AircraftCameraMode::UpdateDir()
{
    if (!localCameraTransform.Get())
        FindLocalCameraTransform();
    const Transform* anchor = localCameraTransform.Get();
    if (!anchor)
    {
        // Not placed at all rather than dropped at the origin; the next step looks again.
        if (!missingAnchorLogged)
            Log::Warning("AircraftCameraMode on '", GetName(), "': the target '", Target->GetName(),
                         "' has no aircraft or shark camera anchor; the view waits for one");
        missingAnchorLogged = true;
        return;
    }
    Transform& eye = camera->GetTransform();
    // The rig's root stays unturned, so the local angles are the world's.
    eye.SetLocalEulerAngles(Target->GetLocalEulerAngles());
    const Vector3 at = anchor->GetPosition();
    const float height =
        Mathf::Lerp(eye.GetPosition().y, at.y, Mathf::Clamp01(Time::DeltaTime() * HeightRate));
    eye.SetPosition(Vector3(at.x, height, at.z));
    UpdateRollback();
    lastTargetPos = targetPos;
}
