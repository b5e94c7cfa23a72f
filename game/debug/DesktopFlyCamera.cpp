/*
 * Turns mouse and keys into camera motion, keeping the look as a yaw and pitch of its own rather
 * than reading it back from the transform each frame. OnStart seeds both angles from the placed
 * camera; OnUpdate turns first, so the move that follows uses the new view.
 */
#include "game/debug/DesktopFlyCamera.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

static const bool desktopFlyCameraType = ComponentTypes::Register<DesktopFlyCamera>("DesktopFlyCamera");

namespace
{
float KeyAxis(KeyCode positive, KeyCode negative)
{
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}
} // namespace

void DesktopFlyCamera::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("speed", speed);
    visitor.Field("fastFactor", fastFactor);
    visitor.Field("lookSpeed", lookSpeed);
}

void DesktopFlyCamera::OnStart()
{
    // Whatever placed the camera before the first frame sets where the look starts.
    Vector3 euler = GetTransform().GetEulerAngles();
    yaw = euler.y;
    // Brings the angle into -180..180: a camera tilted up may read 350, which has to become -10
    // for the pitch limits to work.
    pitch = Mathf::DeltaAngle(0.0f, euler.x);
}

void DesktopFlyCamera::OnUpdate()
{
    Transform& transform = GetTransform();
    if (Input::GetMouseButton(MouseButton::Right))
    {
        yaw += Input::GetAxis("Mouse X") * lookSpeed;
        pitch = Mathf::Clamp(pitch - Input::GetAxis("Mouse Y") * lookSpeed, minPitch, maxPitch);
        transform.SetEulerAngles(Vector3(pitch, yaw, 0.0f));
    }
    Vector3 move = transform.GetForward() * KeyAxis(KeyCode::W, KeyCode::S) +
                   transform.GetRight() * KeyAxis(KeyCode::D, KeyCode::A) +
                   Vector3::Up * KeyAxis(KeyCode::E, KeyCode::Q);
    // No key, or W with S, leaves nothing to normalise. Past this point W with D is about 1.41
    // long and is brought back to 1, so diagonals are no faster.
    if (move.SqrMagnitude() <= 0.0f)
        return;
    float pace = speed * (Input::GetKey(KeyCode::LeftShift) ? fastFactor : 1.0f);
    // Real time: looking around works the same with the game paused.
    transform.SetPosition(transform.GetPosition() + move.Normalized() * pace * Time::UnscaledDeltaTime());
}
