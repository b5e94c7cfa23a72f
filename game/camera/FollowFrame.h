#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>

class CameraCollision;
class Transform;

// The steps every following camera shares (on foot and the vehicle family): the dead-zone drag of the
// followed point, the pitch limits of a turn, and the hand-off to the camera collision. A rig without
// a collision acts as with collision off.
class FollowFrame
{
public:
    // Where the followed point heads this step, or none while the filtered target stays inside the
    // elliptic dead zone (x across the view, y along it, in metres; a zero zone always heads for it).
    static std::optional<Vector3> DeadZoneGoal(const Vector3& filtered, const Vector3& followed,
                                               const Vector2& deadZone, const Transform* eye);
    // The elevation (radians, negative looks down) kept within the pitches in degrees, downward
    // positive; both limits test the pitch as it came in.
    static float ClampPitch(float elevation, float maxPitch, float minPitch);
    // The look point pulled from the offset point toward the head as the factor falls from 1.
    static Vector3 LookPoint(const Vector3& offsetPoint, const Vector3& head, float factor);
    // The collision's look-point factor and allowed distance for a view along forward.
    static void Collide(CameraCollision* collision, const Vector3& lookPoint, const Vector3& head,
                        const Vector3& forward, float distance, float& factor, float& allowed);
    // One step of the working distance toward the allowed one: eased out, never beyond it.
    static float BlendDistance(const CameraCollision* collision, float current, float allowed);
    // One step of the smoothed look-point factor toward the collision's.
    static float SmoothFactor(const CameraCollision* collision, float current, float goal, float& velocity);

    static constexpr float ElevationToPitch = -57.29578f;
    static constexpr float PitchToElevation = -0.017453292f;
};
