/*
 * Casts a single ray backward from the view point and lets Resolve turn the hits into a camera
 * distance.
 */
#include "game/camera/SimpleCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"

float SimpleCollision::Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance)
{
    const float tolerance = config.GetFloat(CollisionKeys::RaycastTolerance);
    const int count = Physics::RaycastNonAlloc(viewPoint, -viewDirection, hits, distance + tolerance);
    // Only the first count entries belong to this ray; those after them are left from earlier
    // frames.
    return Resolve(std::span<const RaycastHit>(hits.data(), std::size_t(count)), distance, tolerance);
}
