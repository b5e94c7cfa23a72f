/*
 * Gives the input presets a common way to write channels, and finds the solid world point under a
 * screen position. WriteRotate and WriteMove read through the axis reader a preset passes in and
 * store through SetInput, which leaves a switched-off channel's value and flag untouched. The
 * waypoint search is independent of the channels and works from the camera manager's camera.
 */
#include "game/controls/GameInput.h"

#include "engine/core/Instance.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/controls/ThirdPersonInput.h"

#include <limits>

void GameInput::SetInput(InputManager::Channels& inputs, InputType kind, InputManager::Input::Boxed value)
{
    InputManager::Input& input = inputs[static_cast<int>(kind)];
    if (!input.Enabled)
        return;
    input.Value = std::move(value);
    input.Valid = true;
}

void GameInput::WriteRotate(InputManager::Channels& inputs, AxisReader axis)
{
    Vector2 rotate{axis(ThirdPersonInput::HorizontalRName), axis(ThirdPersonInput::VerticalRName)};
    SetInput(inputs, InputType::Rotate, rotate);
    // Only a stick practically at zero yields to the mouse: a drift of 0.01 squares to 0.0001 and
    // still wins. The mouse value then replaces the zero just stored.
    if (rotate.SqrMagnitude() < std::numeric_limits<float>::min() && ::Input::IsCursorLocked())
        SetInput(inputs, InputType::Rotate,
                 Vector2{axis(ThirdPersonInput::MouseXName), axis(ThirdPersonInput::MouseYName)});
}

void GameInput::WriteMove(InputManager::Channels& inputs, AxisReader axis)
{
    // The sample is taken even while Move is switched off, so the filter is up to date when the
    // channel comes back.
    padFilter.AddSample({axis(ThirdPersonInput::HorizontalName), axis(ThirdPersonInput::VerticalName)});
    SetInput(inputs, InputType::Move, padFilter.GetValue());
}

bool GameInput::FindWaypointPosition(const Vector3& screenPoint, Vector3& worldPoint)
{
    // Cleared first, so every false return leaves zero in the caller's point.
    worldPoint = Vector3::Zero;
    CameraManager* manager = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    const Camera* camera = manager ? manager->GetCamera() : nullptr;
    if (!camera)
        return false;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray.origin, ray.direction, Physics::Infinity);
    // Nearest first, so the loop can stop at the first solid hit.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const CameraCollision* collision = CameraCollision::Find();
    for (const RaycastHit& hit : hits)
    {
        const ViewCollision::CollisionClass kind =
            collision ? collision->GetCollisionClass(*hit.collider)
                      : ViewCollision::GetCollisionClass(*hit.collider, nullptr, nullptr);
        if (kind == ViewCollision::CollisionClass::Collision)
        {
            worldPoint = hit.point;
            return true;
        }
    }
    return false; // a volume or a see-through thing alone is no place to walk to
}
