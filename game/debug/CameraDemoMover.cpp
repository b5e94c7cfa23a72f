/*
 * Each frame picks the camera framing from the buttons, then moves the object either by the stick
 * or along its loop. The stick has priority, and the loop goes on to the same corner once the
 * stick is released. Both ways share one distance per frame, which sprinting multiplies.
 */
#include "game/debug/CameraDemoMover.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/controls/InputManager.h"

static const bool cameraDemoMoverType = ComponentTypes::Register<CameraDemoMover>("CameraDemoMover");

namespace
{
// Compared with the stick's length, so small readings around the centre do not interrupt the loop.
constexpr float StickDeadZone = 0.1f;
constexpr float CornerReached = 0.05f; // m
} // namespace

void CameraDemoMover::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("speed", speed);
    visitor.Field("sprintFactor", sprintFactor);
    visitor.Field("Loop", Loop);
}

void CameraDemoMover::OnUpdate()
{
    ChooseFraming();
    InputManager& input = InputManager::Instance();
    const float metres =
        speed * Time::DeltaTime() * (input.GetInput(InputType::Sprint, false) ? sprintFactor : 1.0f);
    const Vector2 stick = input.GetInput(InputType::Move, Vector2::Zero);
    if (stick.Magnitude() > StickDeadZone)
    {
        const Camera* camera = CameraManager::Instance().GetCamera();
        // Without a camera the object's own axes stand in for the view.
        const Transform* eye = camera ? &camera->GetTransform() : &GetTransform();
        Vector3 forward = eye->GetForward(), right = eye->GetRight();
        // Flattened and then normalized again, so that a camera looking down does not weaken
        // forward against sideways movement.
        forward.y = 0.0f;
        right.y = 0.0f;
        Walk(forward.Normalized() * stick.y + right.Normalized() * stick.x, metres);
        return;
    }
    if (Loop.empty())
        return;
    // The modulo keeps the index valid even if Loop has become shorter than next.
    const Vector3 corner = Loop[std::size_t(next) % Loop.size()];
    Vector3 toCorner = corner - GetTransform().GetPosition();
    // Height is ignored, so a corner set above or below the ground can still be reached and the
    // object keeps its own height.
    toCorner.y = 0.0f;
    if (toCorner.Magnitude() <= CornerReached)
    {
        // Reaching a corner uses up this frame; the walk to the next one starts with the following
        // update.
        next = (next + 1) % int(Loop.size());
        return;
    }
    // Round the loop it keeps facing one way, so the view stays put and each leg shows another obstacle.
    GetTransform().SetPosition(GetTransform().GetPosition() +
                               toCorner.Normalized() * std::min(metres, toCorner.Magnitude()));
}

void CameraDemoMover::Walk(const Vector3& direction, float metres)
{
    // Only the direction counts, so a half-tilted stick walks as fast as a full one. A direction
    // that normalizes to zero leaves the object as it is, since it gives no way to face.
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero)
        return;
    Transform& body = GetTransform();
    body.SetPositionAndRotation(body.GetPosition() + unit * metres, Quaternion::LookRotation(unit));
}

void CameraDemoMover::ChooseFraming()
{
    InputManager& input = InputManager::Instance();
    // The first held button wins in the order Aim, Sprint, Crouch. Aiming while sprinting gives
    // the "Aim" framing, although OnUpdate still applies the sprint speed.
    const char* wanted = input.GetInput(InputType::Aim, false)      ? "Aim"
                         : input.GetInput(InputType::Sprint, false) ? "Sprint"
                         : input.GetInput(InputType::Crouch, false) ? "Crouch"
                                                                    : "Default";
    // The camera manager is called only on a change. As framing starts as "Default", no call is
    // made until one of the buttons is held.
    if (framing == wanted)
        return;
    framing = wanted;
    CameraManager::Instance().SetCameraConfigMode(framing);
}
