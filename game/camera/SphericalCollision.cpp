/*
 * Sweeps a sphere backward from the view point, or casts a plain ray if the sphere would start in
 * something solid, and lets Resolve turn the sorted hits into a distance.
 */
#include "game/camera/SphericalCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"

float SphericalCollision::Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance)
{
    const float radius = config.GetFloat(CollisionKeys::SphereCastRadius);
    const float tolerance = config.GetFloat(CollisionKeys::SphereCastTolerance);
    Vector3 origin = viewPoint + viewDirection * radius;
    bool startBlocked = false;
    // Only colliders classed as Collision block the start, so an ignored or transparent one does
    // not force the plain ray.
    for (Collider* collider : Physics::OverlapSphere(origin, radius, Physics::DefaultRaycastLayers))
        startBlocked = startBlocked || Classify(*collider) == CollisionClass::Collision;
    std::vector<RaycastHit> hits;
    // The extra radius makes up for starting ahead: with radius 0.5 and distance 2 the centre
    // starts 0.5 in front and travels 2.5, ending 2 behind the view point.
    if (!startBlocked)
        hits = Physics::SphereCastAll(origin, radius, -viewDirection, radius + distance);
    else
    {
        // A sphere starting inside a wall would see nothing: a plain ray from a radius further on.
        origin = viewPoint + viewDirection * (2.0f * radius);
        hits = Physics::RaycastAll(origin, -viewDirection, tolerance + (distance - radius));
    }
    SortByDistance(hits);
    return Resolve(hits, distance, tolerance);
}
