/*
 * Builds a cone of rays between two rings, casts each and reduces their hits to a single camera
 * distance. Process fills the ray array first, then casts, gathers the hits in one buffer, sorts
 * them and leaves the choice to the base class. The rays and their count stay in the object until
 * the next call.
 */
#include "game/camera/VolumetricCollision.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"

#include <algorithm>

namespace
{
// The first four rays lean toward these world axes, spreading a cone of three or four apart.
const Vector3 Lean[] = {Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f),
                        Vector3(0.0f, 0.0f, -1.0f)};
} // namespace

float VolumetricCollision::Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance)
{
    const float tolerance = config.GetFloat(CollisionKeys::RaycastTolerance);
    const Vector2 radius = config.GetVector2(CollisionKeys::ConeRadius);
    // More segments than rays would cast past the array: the cone has at most maxRays.
    const float segments = Mathf::Min(config.GetFloat(CollisionKeys::ConeSegments), float(maxRays));
    const Vector3 cameraPoint = viewPoint - viewDirection * distance;
    const Vector3 side = Vector3::Cross(viewDirection, Vector3::Up);
    rayCount = 0;
    Vector3 lastOrigin = viewPoint;
    Vector3 lastEnd = cameraPoint;
    for (int i = 0; float(i) < segments && i < maxRays; ++i)
    {
        // With four segments the turns are 0, 90, 180 and 270 degrees.
        const Quaternion turn = Quaternion::AngleAxis(float(i) / segments * 360.0f, viewDirection);
        const Vector3 origin = viewPoint + turn * (side * radius.x);
        const Vector3 end = cameraPoint + turn * (side * radius.y);
        Vector3 direction = end - origin;
        if (i < 4)
            direction = direction + Lean[i];
        rays[std::size_t(i)] = Ray(origin, direction);
        lastOrigin = origin;
        lastEnd = end;
        ++rayCount;
    }
    // One length serves all the rays: a turn about the view axis does not change the distance
    // between an origin and its end. The lean is not counted in it.
    const float length = tolerance + (lastEnd - lastOrigin).Magnitude();
    std::size_t found = 0;
    for (int i = 0; i < rayCount; ++i)
    {
        const Ray& ray = rays[std::size_t(i)];
        const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, rayHits, length);
        // A ray brings at most as many hits as rayHits holds, so ten rays of ten fill the buffer
        // exactly.
        std::copy_n(rayHits.begin(), count, hits.begin() + std::ptrdiff_t(found));
        found += std::size_t(count);
    }
    const std::span<RaycastHit> all(hits.data(), found);
    SortByDistance(all);
    // Subtracting the negative offset enlarges the shortening: a tolerance of 0.25 gives 0.75, so
    // a wall hit at 4.0 allows 3.25.
    return Resolve(all, distance, tolerance - offset);
}
