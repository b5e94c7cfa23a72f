/*
 * Forwards static calls to the physics world of the moment and to the project's layer table.
 * Queries turn the trigger flag into the world's own option and pass the rest on; the line casts
 * and the sphere check are built from other queries here. No state is kept:
 * PhysicsWorld::Current() is asked at each call that needs the world, so a call follows whichever
 * world is current then. Collision settings between layers go to LayerTable::Project() instead.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace
{

QueryTriggers Triggers(bool include)
{
    return include ? QueryTriggers::Include : QueryTriggers::Ignore;
}

} // namespace

// The null hit tells the world that only the yes or no is wanted; the overload below passes the
// caller's hit instead.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
                      bool includeTriggers)
{
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, mask, Triggers(includeTriggers),
                                           nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, mask, Triggers(includeTriggers),
                                           &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, mask,
                                              Triggers(includeTriggers));
}

// The span carries its own length, which caps the number of hits written; entries past the
// returned count are not results of this call.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().RaycastNonAlloc(origin, direction, results, maxDistance, mask,
                                                   Triggers(includeTriggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, std::uint32_t mask, bool includeTriggers)
{
    // Filled by the overload below and then dropped, so both forms give the same answer.
    RaycastHit hit;
    return Linecast(start, end, hit, mask, includeTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t mask,
                       bool includeTriggers)
{
    // The difference serves as both direction and reach. From (0, 0, 0) to (3, 0, 4) the ray gets
    // direction (3, 0, 4) and length 5, so it ends at the end point. The direction is passed
    // unnormalised, which relies on the raycast measuring maxDistance in world units and not in
    // multiples of the direction.
    const Vector3 line = end - start;
    return Raycast(start, line, hit, line.Magnitude(), mask, includeTriggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, mask,
                                              Triggers(includeTriggers), &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().SphereCastAll(origin, radius, direction, maxDistance, mask,
                                                 Triggers(includeTriggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, std::uint32_t mask,
                                              bool includeTriggers)
{
    return PhysicsWorld::Current().OverlapSphere(centre, radius, mask, Triggers(includeTriggers));
}

int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                   std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().OverlapSphereNonAlloc(centre, radius, results, mask,
                                                         Triggers(includeTriggers));
}

bool Physics::CheckSphere(const Vector3& centre, float radius, std::uint32_t mask, bool includeTriggers)
{
    // One slot is enough, since a single collider settles the question; the pointer itself is not
    // read. The mask has to be passed on explicitly: this check defaults to DefaultRaycastLayers,
    // while the overlap query would fall back to AllLayers and count "Ignore Raycast" too.
    Collider* first = nullptr;
    return OverlapSphereNonAlloc(centre, radius, std::span<Collider*>(&first, 1), mask, includeTriggers) > 0;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                           const Quaternion& rotation, std::uint32_t mask,
                                           bool includeTriggers)
{
    return PhysicsWorld::Current().OverlapBox(centre, halfExtents, rotation, mask, Triggers(includeTriggers));
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               std::uint32_t mask, bool includeTriggers)
{
    return PhysicsWorld::Current().OverlapCapsule(point0, point1, radius, mask, Triggers(includeTriggers));
}

Vector3 Physics::GetGravity()
{
    return PhysicsWorld::Current().GetGravity();
}

void Physics::SetGravity(const Vector3& value)
{
    PhysicsWorld::Current().SetGravity(value);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The table stores which layers collide, the opposite of ignore, hence the negation here and
    // in the getter. The change lands in the project's shared table and not in one world, so it
    // stays until it is set again or ResetProject() restores the file's content.
    LayerTable::Project().SetCollides(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return !LayerTable::Project().Collides(layerA, layerB);
}

void Physics::SyncTransforms()
{
    // Useful before code that reads the world's state without going through a query or a step,
    // after transforms were moved.
    PhysicsWorld::Current().SyncTransforms();
}
