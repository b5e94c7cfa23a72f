/*
 * Casts a ray from the head past the look point and turns the nearest solid hit into a factor from
 * 0 to 1.
 */
#include "game/camera/TargetCollision.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"
#include "game/camera/ViewCollision.h"

float TargetCollision::CalculateTarget(const Vector3& head, const Vector3& target)
{
    const float radius = config.GetFloat(CollisionKeys::TargetSphereRadius);
    const Vector3 line = target - head;
    const float length = line.Magnitude();
    // With both points in one place there is no line to block, and the division below would be by
    // zero.
    if (!(length > 0.0f))
        return 1.0f;
    const int count = Physics::RaycastNonAlloc(head, line, currentHits, radius + length); // nearest first
    const std::string* ignoreTag = config.GetString(CollisionKeys::IgnoreCollisionTag);
    const std::string* transparentTag = config.GetString(CollisionKeys::TransparentCollisionTag);
    for (int i = 0; i < count; ++i)
    {
        const RaycastHit& hit = currentHits[std::size_t(i)];
        // Ignored and transparent colliders are skipped, so the first match is the nearest solid
        // one. With radius 0.2 and length 1, a hit at 0.7 gives 0.5, one at 1.1 just behind the
        // point gives 0.9, and one nearer than 0.2 is clamped to 0.
        if (hit.collider && ViewCollision::GetCollisionClass(*hit.collider, ignoreTag, transparentTag) ==
                                ViewCollision::CollisionClass::Collision)
            return Mathf::Clamp01((hit.distance - radius) / length);
    }
    return 1.0f;
}
