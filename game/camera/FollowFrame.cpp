#include "game/camera/FollowFrame.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraCollision.h"

std::optional<Vector3> FollowFrame::DeadZoneGoal(const Vector3& filtered, const Vector3& followed,
                                                 const Vector2& deadZone, const Transform* eye)
{
    if (deadZone.SqrMagnitude() <= Mathf::Epsilon)
        return filtered;
    const Vector3 offset = filtered - followed;
    const float m = offset.Magnitude();
    if (m <= deadZone.x && m <= deadZone.y)
        return std::nullopt; // the followed point rests
    const Vector3 u = offset / m;
    // The ellipse lies in camera space: x across the view, y along it.
    const Vector3 local = eye ? eye->InverseTransformDirection(u) : u;
    const float a = Mathf::Atan2(local.x, local.z);
    const float r = Vector3(Mathf::Sin(a) * deadZone.x, 0.0f, Mathf::Cos(a) * deadZone.y).Magnitude();
    if (m <= r)
        return std::nullopt;
    return followed + u * (m - r); // dragged by the part that leaves the ellipse
}

float FollowFrame::ClampPitch(float elevation, float maxPitch, float minPitch)
{
    const float pitch = elevation * ElevationToPitch;
    if (pitch > maxPitch)
        elevation = maxPitch * PitchToElevation;
    if (pitch < minPitch) // the same pitch, read before the first clamp
        elevation = minPitch * PitchToElevation;
    return elevation;
}

Vector3 FollowFrame::LookPoint(const Vector3& offsetPoint, const Vector3& head, float factor)
{
    return Vector3::Lerp(offsetPoint, head, 1.0f - factor);
}

void FollowFrame::Collide(CameraCollision* collision, const Vector3& lookPoint, const Vector3& head,
                          const Vector3& forward, float distance, float& factor, float& allowed)
{
    if (!collision)
    {
        factor = 1.0f;
        allowed = distance;
        return;
    }
    collision->ProcessCollision(lookPoint, head, forward, distance, factor, allowed);
    if (distance > 0.0f && factor > allowed / distance)
        factor = allowed / distance;
}

float FollowFrame::BlendDistance(const CameraCollision* collision, float current, float allowed)
{
    if (!collision)
        return allowed;
    // Once per physics step, with no time factor.
    const float k = allowed >= current ? collision->GetReturnSpeed() : collision->GetClipSpeed();
    const float blended = allowed * k + current * (1.0f - k);
    // The blend eases the camera back out; going in it must not lag behind what the collision allows,
    // or for a second the view stands inside the wall that came between.
    return Mathf::Min(blended, allowed);
}

float FollowFrame::SmoothFactor(const CameraCollision* collision, float current, float goal, float& velocity)
{
    if (!collision)
        return goal;
    const float smoothTime =
        current <= goal ? collision->GetReturnTargetSpeed() : collision->GetTargetClipSpeed();
    return Mathf::SmoothDamp(current, goal, velocity, smoothTime, Mathf::Infinity, Time::DeltaTime());
}
