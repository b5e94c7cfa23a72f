/*
 * Binds a camera mode to its target, camera, input and collision, and computes the placement
 * values that modes share. Init resolves these through the manager and records the look point in
 * cameraTarget, which the zoom factor, the orthographic switch and the head position then read.
 * GameUpdate steps the configuration bound by the subclass, and its Orthographic flag drives
 * EnableOrthoCamera. The later methods test camera, collision, input and configuration before use,
 * so a mode lacking one of them still answers.
 */
#include "game/camera/CameraMode.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Config.h"
#include "game/camera/Vector3Param.h"
#include "game/controls/InputManager.h"

#include <cmath>

namespace
{
// A crouching hero's head, whatever the collision's head offset says.
constexpr float CrouchHeadHeight = 1.2f;

bool missingCollisionLogged = false; // one report per run, not one per activation
// Registered during static initialisation; the callback clears the flag so that the next run can
// report again.
const bool missingCollisionReset = StaticReset::Register([] { missingCollisionLogged = false; });

// Indexed by the value of CameraMode::Type, so the order must follow the enum: Dead = 6 reads the
// seventh entry. A new type needs its name here and a higher bound in TypeName.
const char* const TypeNames[] = {"ThirdPerson",
                                 "ThirdPersonVehicle",
                                 "RTS",
                                 "RPG",
                                 "LookAt",
                                 "Orbit",
                                 "Dead",
                                 "FPS",
                                 "Debug",
                                 "None",
                                 "Shop",
                                 "Fly",
                                 "ThirdPersonBig",
                                 "Shark",
                                 "Aircraft"};
} // namespace

const char* CameraMode::TypeName(Type type)
{
    // The cast lets a value outside the enum, negative ones included, fall through to "unknown"
    // instead of reading past the table.
    const int index = static_cast<int>(type);
    return index >= 0 && index < 15 ? TypeNames[index] : "unknown";
}

void CameraMode::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Target", Target);
    visitor.Field("EnableLiveGUI", EnableLiveGUI);
    visitor.Field("DefaultConfiguration", DefaultConfiguration);
}

Transform* CameraMode::GetTarget() const
{
    return Target.Get();
}

void CameraMode::Init()
{
    CameraManager& manager = CameraManager::Instance();
    camera = manager.GetCamera();
    inputManager = &InputManager::Instance();
    // A target already set is kept, so activating the mode again does not replace it with the
    // manager's.
    if (!Target.Get())
        Target = manager.GetCameraTarget();
    // Without a target or a camera, the look point and distance keep their earlier values.
    if (Transform* target = Target.Get(); target && camera.Get())
    {
        cameraTarget = target->GetPosition();
        targetDistance = Vector3::Distance(camera->GetTransform().GetPosition(), cameraTarget);
    }
    collision = CameraCollision::Find();
    if (!collision && !missingCollisionLogged)
    {
        Log::Error("CameraMode on '", GetName(),
                   "': the rig has no CameraCollision; the camera passes through walls");
        missingCollisionLogged = true;
    }
}

void CameraMode::SetCameraTarget(Transform* target)
{
    Target = target;
}

void CameraMode::SetCameraConfigMode(const std::string& mode)
{
    if (config)
        config->SetCameraMode(mode);
}

void CameraMode::GameUpdate()
{
    if (!config)
        return;
    config->EnableLiveGUI(EnableLiveGUI);
    config->Step();
    // Static, so the key string is built once and not on each frame.
    static const std::string Orthographic = "Orthographic";
    // Asked every frame; EnableOrthoCamera returns at once while the projection already matches. A
    // configuration without this flag leaves the projection alone.
    if (config->IsBool(Orthographic))
        EnableOrthoCamera(config->GetBool(Orthographic));
}

void CameraMode::EnableCollision(bool status)
{
    if (collision)
        collision->Enable(status);
}

void CameraMode::EnableOrthoCamera(bool ortho)
{
    Camera* view = camera.Get();
    // Repeating the current state must change nothing: a second switch to perspective would move
    // the eye again.
    if (!view || view->IsOrthographic() == ortho)
        return;
    Transform& eye = view->GetTransform();
    if (ortho)
    {
        view->SetOrthographic(true);
        // Half the distance to the look point, which the way back doubles: 8 m gives size 4, and 4
        // * 2 places the eye 8 m away again.
        view->SetOrthographicSize(0.5f * Vector3::Distance(eye.GetPosition(), cameraTarget));
    }
    else
    {
        view->SetOrthographic(false);
        // The same visible extent from a perspective distance.
        eye.SetPosition(cameraTarget - eye.GetForward() * (view->GetOrthographicSize() * 2.0f));
    }
}

bool CameraMode::IsOrthoCamera() const
{
    const Camera* view = camera.Get();
    return view && view->IsOrthographic();
}

Vector3 CameraMode::GetTargetHeadPos() const
{
    float head = collision ? collision->GetHeadOffset() : 0.0f;
    // Crouching overrides the collision's offset, and applies in a rig without collision too.
    if (inputManager && inputManager->GetInput<bool>(InputType::Crouch, false))
        head = CrouchHeadHeight;
    const Transform* target = Target.Get();
    // When the target is gone, the last look point stands in for it.
    return (target ? target->GetPosition() : cameraTarget) + Vector3::Up * head;
}

float CameraMode::GetZoomFactor() const
{
    const Camera* view = camera.Get();
    if (!view)
        return 0.0f;
    const float d = view->IsOrthographic()
                        ? view->GetOrthographicSize()
                        : Vector3::Distance(view->GetTransform().GetPosition(), cameraTarget);
    // The logarithm applies only above 1, where the divisor exceeds 1; near d = 0.37 it would
    // reach zero. Both branches give 1 at d = 1, so the factor has no step there, and 10 m gives
    // about 3.03.
    return d > 1.0f ? d / (std::log(d) + 1.0f) : d;
}

Vector3 CameraMode::GetOffsetPos() const
{
    static const std::string TargetOffset = "TargetOffset";
    Vector3 offset;
    if (config)
        if (const std::unique_ptr<Param>* param = config->GetWorkingCopy().Find(TargetOffset))
            if (const auto* vector = dynamic_cast<const Vector3Param*>(param->get()))
                offset = vector->value;
    const Camera* view = camera.Get();
    // With no camera to orient it, the offset is returned in world axes.
    if (!view)
        return offset;
    const Transform& eye = view->GetTransform();
    // Flattening keeps the offset level: with z = 2 the point moves 2 m horizontally even when the
    // camera looks steeply down.
    return CameraUtils::Math::VectorXZ(eye.GetForward()) * offset.z +
           CameraUtils::Math::VectorXZ(eye.GetRight()) * offset.x + Vector3::Up * offset.y;
}
