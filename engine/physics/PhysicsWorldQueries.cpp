// PhysicsWorld, part three: rays, sweeps and overlaps. They see colliders by their object's layer
// as it is now (the collision matrix plays no part) and, unless told to ignore them, triggers.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace
{

// What an endless cast reaches: further than any city we build, short enough for float rays.
constexpr float WorldBoundingLength = 100000.0f;

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Refuses NaN or infinite points and NaN lengths, with the warning the caller's bug deserves.
bool ValidCast(const char* query, const Vector3& origin, const Vector3& direction, float distance)
{
    // An infinite distance passes, since CastLength turns it into a finite one, and a negative one
    // passes to be clamped to 0 there. The overlap queries use the same check, with a radius in
    // the place of the distance and a second point or half extents in the place of the direction.
    if (IsFinite(origin) && IsFinite(direction) && !std::isnan(distance))
        return true;
    Log::Warning("Physics.", query, ": origin ", origin, ", direction ", direction, ", distance ", distance,
                 " is not a number, no hit");
    return false;
}

// An endless cast ends where it leaves the box around everything in the world.
float CastLength(float maxDistance, const Vector3& origin, btDiscreteDynamicsWorld& world)
{
    // Lengths up to WorldBoundingLength are taken as given, and a negative one becomes 0, which
    // the callers treat as nothing to cast. Only longer ones, infinity included, are measured
    // against the broadphase's box.
    if (maxDistance <= WorldBoundingLength)
        return std::max(maxDistance, 0.0f);
    btVector3 low, high;
    world.getBroadphase()->getBroadphaseAabb(low, high);
    const btVector3 from = ToBullet(origin);
    // On each axis the face farther from the origin is taken, so this is the corner no point of
    // the box can lie beyond, whatever the direction. With the box from -10 to 50 on x and the
    // origin at 40, the low side is 50 away and the high side 10, so x becomes -10.
    const btVector3 far((from.x() - low.x() > high.x() - from.x()) ? low.x() : high.x(),
                        (from.y() - low.y() > high.y() - from.y()) ? low.y() : high.y(),
                        (from.z() - low.z() > high.z() - from.z()) ? low.z() : high.z());
    // The extra 1 keeps a surface right at the far corner from falling on the very end of the ray:
    // a corner 60 away gives a length of 61.
    return std::min((far - from).length() + 1.0f, WorldBoundingLength);
}

Rigidbody* BodyOf(const ColliderNative& native)
{
    return native.attached ? native.attached->rigidbody : nullptr;
}

} // namespace

// The one test of layer, trigger and life that the whole filter rests on. It is asked once per
// object or part before the narrow phase and again for each hit.
bool PhysicsWorld::Sees(const Collider& collider, std::uint32_t mask, QueryTriggers triggers) const
{
    const GameObject& object = collider.GetGameObject();
    if (collider.IsDestroyed() || object.IsDestroyed())
        return false;
    if (triggers == QueryTriggers::Ignore && collider.IsTrigger())
        return false;
    // Each layer is one bit, so layer 3 is seen when the mask contains 8. The shift needs a layer
    // from 0 to 31.
    return (mask & (1u << object.GetLayer())) != 0;
}

// Filters by collider (a body's parts one by one) and keeps the nearest hit, or the nearest hit per
// collider for the queries that return them all. The nearest alone is kept in place: a ray or a sweep
// after the first hit allocates nothing, as the casts every body makes each step must not.
class RayCallbacks
{
public:
    // One meeting with a collider. The fraction runs from 0 at the start of the cast to 1 at its
    // end and means nothing without the length of that cast, which MakeHit multiplies in. A null
    // native marks an empty record.
    struct Found
    {
        ColliderNative* native = nullptr;
        float fraction = 0.0f;
        btVector3 normal{0, 0, 0};
    };
    // The choice also governs how the callbacks treat the rest of the cast: with Nearest each hit
    // shortens it, with EachCollider it keeps its full length so that what lies behind is still
    // reported.
    enum class Keeps
    {
        Nearest,
        EachCollider,
    };

    // A null ignore leaves no body out. The filter holds references and plain pointers, so it must
    // not outlive the query that builds it.
    RayCallbacks(const PhysicsWorld& world, std::uint32_t mask, QueryTriggers triggers,
                 const BodyNative* ignore, Keeps keeps = Keeps::Nearest)
        : all(keeps == Keeps::EachCollider), world(world), mask(mask), triggers(triggers), ignore(ignore)
    {
    }

    // Cheap rejection of whole objects before any shape test.
    bool Wanted(const btBroadphaseProxy* proxy) const
    {
        // The user index tells what the user pointer points to, a BodyNative or a ColliderNative,
        // so it has to be read before the pointer is cast.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == NativeBodyObject)
            return static_cast<const BodyNative*>(object->getUserPointer()) != ignore && AnyPartSeen(*object);
        const auto* native = static_cast<const ColliderNative*>(object->getUserPointer());
        // A collider with an object of its own can still be attached to a body, so its owner is
        // compared here as well; otherwise an ignored body could be hit through such a collider.
        return (!ignore || native->attached != ignore) && world.Sees(*native->collider, mask, triggers);
    }

    // Judges the exact collider that was hit. Wanted lets a whole body through for the sake of any
    // one part, so with triggers ignored a body of one solid and one trigger part would pass
    // there, and a hit on the trigger part is refused here. Null means the hit does not count.
    ColliderNative* Accept(const btCollisionObject* object, int index) const
    {
        ColliderNative* native = PhysicsWorld::Resolve(object, index);
        if (!native || (ignore && native->attached == ignore) ||
            !world.Sees(*native->collider, mask, triggers))
            return nullptr;
        return native;
    }

    void Keep(ColliderNative* native, float fraction, const btVector3& normal)
    {
        if (!all)
        {
            // The comparison is strict, so of two hits at the same fraction the first one reported
            // stays: 0.5, 0.3, 0.3 ends with the second.
            if (!nearest.native || fraction < nearest.fraction)
                nearest = {native, fraction, normal};
            return;
        }
        // One collider can be reported several times in a cast, for instance by several triangles
        // of a mesh. Its record is then replaced in place, so hits holds at most one entry per
        // collider, in the order they were first met, not by distance.
        auto found =
            std::find_if(hits.begin(), hits.end(), [&](const Found& hit) { return hit.native == native; });
        if (found == hits.end())
            hits.push_back({native, fraction, normal});
        else if (fraction < found->fraction)
            *found = {native, fraction, normal};
    }

    // Null when nothing was met; only with Keeps::Nearest.
    const Found* Nearest() const { return nearest.native ? &nearest : nullptr; }

    // Read by the callbacks to decide whether a hit may shorten the cast.
    const bool all;
    std::vector<Found> hits; // only with Keeps::EachCollider

private:
    // A body none of whose parts Accept would take is left out before its shapes are tested: a ray
    // through a crowd of bodies on other layers would otherwise run the narrow phase on each.
    bool AnyPartSeen(const btCollisionObject& object) const
    {
        // The parts are told apart by the user pointers of the child shapes, or of the single
        // shape when there is no compound. One visible part is enough to let the body through.
        const btCollisionShape* shape = object.getCollisionShape();
        if (!shape->isCompound())
            return Seen(shape);
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (Seen(compound->getChildShape(i)))
                return true;
        return false;
    }

    bool Seen(const btCollisionShape* shape) const
    {
        // A shape without a user pointer stands for no collider and counts as unseen.
        const auto* native = static_cast<const ColliderNative*>(shape->getUserPointer());
        return native && world.Sees(*native->collider, mask, triggers);
    }

    const PhysicsWorld& world;
    std::uint32_t mask;
    QueryTriggers triggers;
    // Only compared with other pointers, never followed.
    const BodyNative* ignore;
    Found nearest;
};

namespace
{

// Where a ray from `from` to `to` enters a box object, by the slabs of its faces. Bullet's convex
// cast runs GJK in float on the box's corners: a building hundreds of metres tall puts them so far
// from a short ray that the rounding swamps the gap, and one ray in ten before a tower's face missed
// it. A ray that starts inside the box does not meet it, as with every other shape.
bool RayEntersBox(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal)
{
    // The cast is unchecked: the caller must have made sure that the object's shape is a box, as
    // AnsweredAsBox does.
    const btBoxShape& box = *static_cast<const btBoxShape*>(object.getCollisionShape());
    // Bullet stores a box shrunk by its collision margin; the extents with the margin added back
    // are the real faces.
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform& pose = object.getWorldTransform();
    // In the box's own frame the faces lie across the axes. The pose only turns and moves, so a
    // fraction along the ray is the same here as in the world. The delta is the whole ray, not a
    // unit vector, which makes every quotient below such a fraction.
    const btVector3 start = pose.invXform(from);
    const btVector3 delta = pose.invXform(to) - start;
    // Starting with 0 and 1 limits the search to the ray itself: a box behind the start leaves
    // before 0, one beyond the end is entered after 1, and both end with enter greater than leave.
    btScalar enter = 0.0f, leave = 1.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        // A ray parallel to this pair of faces never crosses them, and dividing by its delta would
        // give infinity or NaN. It either runs outside them all the way and misses, or sets no
        // limit on this axis.
        if (btFabs(delta[i]) < SIMD_EPSILON)
        {
            if (btFabs(start[i]) > half[i])
                return false;
            continue;
        }
        // With a half extent of 1, a start at -5 and a delta of 10, the ray enters at (-1 + 5) /
        // 10 = 0.4 and leaves at (1 + 5) / 10 = 0.6. Running the other way it meets the positive
        // face first, hence the swap.
        btScalar entry = (-half[i] - start[i]) / delta[i];
        btScalar exit = (half[i] - start[i]) / delta[i];
        if (entry > exit)
            std::swap(entry, exit);
        // The slab entered last is the face that is struck, so its axis is remembered. An entry at
        // or before 0 does not count, and a start inside the box or on a face it runs in through
        // therefore leaves axis at -1.
        if (entry > enter)
        {
            enter = entry;
            axis = i;
        }
        leave = std::min(leave, exit);
        // The ray has left one slab before entering another, so it passes by a corner: 0.4 to 0.6
        // on x and 0.7 to 0.9 on y gives enter 0.7 and leave 0.6.
        if (enter > leave)
            return false;
    }
    if (axis < 0)
        return false; // the start lies inside
    btVector3 local(0, 0, 0);
    // The struck face looks against the ray, so the normal has the opposite sign of the delta on
    // that axis. Only the basis is applied to it below, as a direction must not be moved by the
    // box's position.
    local[axis] = delta[axis] > 0.0f ? -1.0f : 1.0f;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Bullet asks each object's need of a narrow test from a const hook; a lone box is answered here,
// exactly, and reported as Bullet's own test would, so Bullet tests only the other shapes.
template <class Callback>
bool AnsweredAsBox(Callback& callback, const btBroadphaseProxy* proxy, const btVector3& from,
                   const btVector3& to)
{
    // True means that the question is settled, hit or miss, and Bullet must not test the object
    // again; false leaves the object to Bullet. A miss must return true as well, or the box would
    // go through the convex cast after all.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    btScalar fraction = 0.0f;
    btVector3 normal;
    // A box behind the closest hit so far is not reported. The limit starts at 1, so a box met
    // exactly at the end of the ray is not a hit either.
    if (RayEntersBox(*object, from, to, fraction, normal) && fraction < callback.m_closestHitFraction)
    {
        // There is no shape info, so addSingleResult sees index -1, and the normal is already in
        // world space, which the true says.
        btCollisionWorld::LocalRayResult result(object, nullptr, normal, fraction);
        callback.addSingleResult(result, true);
    }
    return true;
}

// Bullet asks needsCollision for each object near the ray. The filter refuses unwanted ones, boxes
// are answered on the spot, and the remaining shapes come back through addSingleResult after
// Bullet's test. Both routes end in the same addSingleResult, so the filter and the closest
// fraction apply to boxes too.
struct RayCallback : btCollisionWorld::RayResultCallback
{
    RayCallback(RayCallbacks& filter, const btVector3& from, const btVector3& to)
        : filter(filter), from(from), to(to)
    {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // steadier on long rays
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Asking can itself record a hit, which is why the const has to be cast away; the queries
        // create the callback as a non-const local, so that is allowed. Wanted comes first to
        // spare unwanted boxes the slab test.
        return filter.Wanted(proxy) && !AnsweredAsBox(const_cast<RayCallback&>(*this), proxy, from, to);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // For a compound Bullet puts the number of the child shape in m_triangleIndex; without
        // shape info, -1 is passed on to Resolve.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderNative* native = filter.Accept(result.m_collisionObject, index);
        // A refused hit returns the limit unchanged. If it shortened the ray, an ignored trigger
        // in front of a wall would hide the wall.
        if (!native)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        filter.Keep(native, result.m_hitFraction, normal);
        m_collisionObject = result.m_collisionObject;
        // After a hit at 0.3 nothing beyond 0.3 needs a report. When every collider is wanted, the
        // limit stays at 1.
        if (!filter.all)
            m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        return m_closestHitFraction;
    }

    RayCallbacks& filter;
    btVector3 from, to;
};

// Keeps the nearest hit per collider in the caller's buffer, nearest first, dropping the farthest
// when full: no list of its own, so a ray into a buffer allocates nothing.
struct BufferedRayCallback : btCollisionWorld::RayResultCallback
{
    // The first count entries of results are sorted by distance at all times and contain each
    // collider at most once; addSingleResult relies on both and restores both.
    BufferedRayCallback(RayCallbacks& filter, std::span<RaycastHit> results, const Vector3& origin,
                        const Vector3& unit, float length)
        : filter(filter), results(results), origin(origin), unit(unit), length(length)
    {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // These end points must be computed just as RaycastNonAlloc computes those it casts, so
        // that a box's fraction and another shape's fraction measure the same ray.
        return filter.Wanted(proxy) && !AnsweredAsBox(const_cast<BufferedRayCallback&>(*this), proxy,
                                                      ToBullet(origin), ToBullet(origin + unit * length));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderNative* native = filter.Accept(result.m_collisionObject, index);
        // An empty buffer has to stop here: the branch for a full buffer below would otherwise
        // look at entry count - 1 with a count of 0.
        if (!native || results.empty())
            return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        const float distance = result.m_hitFraction * length;
        // A slot equal to count means a collider not yet in the buffer. One that is there already
        // keeps its nearer distance, or is rewritten from its own slot, so it never takes up two.
        std::size_t slot = count;
        for (std::size_t i = 0; i < count; ++i)
            if (results[i].collider == native->collider)
            {
                if (distance >= results[i].distance)
                    return m_closestHitFraction;
                slot = i;
                break;
            }
        if (slot == count)
        {
            // With room left, slot is the new last entry once count has grown. When full, a nearer
            // hit takes over the last slot: a buffer of two holding 3 and 7 that meets 5 drops the
            // 7 and ends as 3 and 5, while a hit at 9 is left out.
            if (count < results.size())
                ++count;
            else if (distance < results[count - 1].distance)
                slot = count - 1;
            else
                return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + unit * distance;
        hit.normal = FromBullet(normal.normalized());
        hit.collider = native->collider;
        hit.rigidbody = BodyOf(*native);
        // Into place among the nearer ones.
        while (slot > 0 && results[slot - 1].distance > distance)
        {
            // Farther entries move one place down until the new one fits: 3 and 7 with 5 coming in
            // at the end become 3, 5, 7. Entries at an equal distance are not moved, so the
            // earlier one stays in front.
            results[slot] = results[slot - 1];
            --slot;
        }
        results[slot] = hit;
        // The limit is left alone even with a full buffer, so hits keep arriving in whatever order
        // Bullet finds them and the buffer does the choosing.
        return m_closestHitFraction;
    }

    RayCallbacks& filter;
    std::span<RaycastHit> results;
    std::size_t count = 0;
    Vector3 origin;
    Vector3 unit;
    float length;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback
{
    // The skip list is held by reference and searched at each hit, so it must not change while the
    // sweep runs.
    SweepCallback(RayCallbacks& filter, const std::vector<ColliderNative*>& skip) : filter(filter), skip(skip)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wanted(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderNative* native = filter.Accept(result.m_hitCollisionObject, index);
        // A skipped collider leaves the limit as it was, so the sweep goes on to what lies behind
        // it.
        if (!native || std::find(skip.begin(), skip.end(), native) != skip.end())
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        filter.Keep(native, result.m_hitFraction, normal);
        if (!filter.all)
            m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        return m_closestHitFraction;
    }

    RayCallbacks& filter;
    const std::vector<ColliderNative*>& skip;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback
{
    OverlapCallback(RayCallbacks& filter, const btCollisionObject& probe, std::vector<ColliderNative*>& found)
        : filter(filter), probe(probe), found(found)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wanted(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override
    {
        // Bullet also reports pairs that are merely close, with a positive distance; zero and
        // below is contact.
        if (point.getDistance() > 0.0f)
            return 0; // near, not touching
        // The probe can come as either side of the pair. The index has to be taken from the same
        // side as the other object, or the wrong part of a body would be resolved.
        const bool probeIsA = a->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        if (ColliderNative* native = filter.Accept(other->getCollisionObject(), probeIsA ? indexB : indexA))
            found.push_back(native);
        return 0;
    }

    RayCallbacks& filter;
    const btCollisionObject& probe;
    std::vector<ColliderNative*>& found; // a collider once per touching point
};

// Once each, in the order they entered the world.
void SortOnce(std::vector<ColliderNative*>& found)
{
    // Sorting by serial brings the repeats of a collider next to each other, which std::unique
    // needs. This holds as long as no two colliders share a serial.
    std::sort(found.begin(), found.end(),
              [](const ColliderNative* a, const ColliderNative* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Sorts and thins out the caller's list in place, so found is changed as well; its capacity
// remains for the next query.
std::vector<Collider*> SortedColliders(std::vector<ColliderNative*>& found)
{
    SortOnce(found);
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (ColliderNative* native : found)
        colliders.push_back(native->collider);
    return colliders;
}

// The direction must be a unit vector and the length the one the cast was made with: a fraction of
// 0.25 on a length of 40 is a hit at distance 10. For a sphere the resulting point is its centre
// at the moment of touching, which the sphere casts correct themselves.
RaycastHit MakeHit(const RayCallbacks::Found& found, const Vector3& origin, const Vector3& direction,
                   float length)
{
    RaycastHit hit;
    hit.distance = found.fraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = FromBullet(found.normal.normalized());
    hit.collider = found.native->collider;
    hit.rigidbody = BodyOf(*found.native);
    return hit;
}

// The world's ray over the broadphase's solids alone: every object whose box the ray crosses is
// offered to the callback and, if it wants it, tested against the ray, as Bullet's world ray does.
struct SolidsRay : btBroadphaseRayCallback
{
    // The two ends must differ, or there is no direction to normalise; the queries refuse zero
    // directions and lengths before they get here.
    SolidsRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : result(result)
    {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis)
        {
            // The broadphase multiplies by these inverses when it tests boxes, and a large finite
            // number stands in for 1 / 0. A ray from the origin to (0, 0, 20) gets 1 on z and the
            // large number on x and y.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        // The direction has length 1, so this is the full length of the ray, in the same units as
        // the inverses: 20 in that example.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // This happens only with a callback that lets hits lower the limit; for those that keep
        // every collider it stays at 1 and the whole ray is walked.
        if (result.m_closestHitFraction == 0.0f)
            return false; // nothing can come nearer than the ray's start
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result);
        return true;
    }

    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& result;
};

} // namespace

// Leaving out the triggers gives the same answer only when the filter would refuse each of them
// anyway. The mask and triggers passed here must therefore be those the callback's filter was
// built with, and TriggerLayers must cover the layer of every trigger in the world, or a trigger
// would be passed over.
void PhysicsWorld::CastRay(const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& callback, std::uint32_t mask,
                           QueryTriggers triggers)
{
    // The ground rays of a crowd ask for no trigger layer: they skip the tree the sight spheres fill.
    if (triggers == QueryTriggers::Ignore || (mask & TriggerLayers()) == 0)
    {
        SolidsRay ray(from, to, callback);
        broadphase->RayTestSolids(from, to, ray);
    }
    else
        dynamics->rayTest(from, to, callback);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           std::uint32_t mask, QueryTriggers triggers, RaycastHit* hit,
                           const Rigidbody* ignoreBody)
{
    // Reset before any return, so the caller never reads a hit left over from an earlier cast
    // after a false.
    if (hit)
        *hit = RaycastHit();
    if (!ValidCast("Raycast", origin, direction, maxDistance))
        return false;
    const Vector3 unit = direction.Normalized();
    const float length = CastLength(maxDistance, origin, *dynamics);
    if (unit == Vector3::Zero || length <= 0.0f)
        return false;
    // Each query here goes through SyncForQuery before it touches the physics world, the sphere
    // queries by way of TouchingSphere. A new query has to do the same.
    SyncForQuery(mask);
    RayCallbacks filter(*this, mask, triggers, ignoreBody ? ignoreBody->native : nullptr);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCallback callback(filter, from, to);
    CastRay(from, to, callback, mask, triggers);
    const RayCallbacks::Found* nearest = filter.Nearest();
    if (!nearest)
        return false;
    if (hit)
        *hit = MakeHit(*nearest, origin, unit, length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t mask,
                                                 QueryTriggers triggers)
{
    std::vector<RaycastHit> hits;
    if (!ValidCast("RaycastAll", origin, direction, maxDistance))
        return hits;
    const Vector3 unit = direction.Normalized();
    const float length = CastLength(maxDistance, origin, *dynamics);
    if (unit == Vector3::Zero || length <= 0.0f)
        return hits;
    SyncForQuery(mask);
    RayCallbacks filter(*this, mask, triggers, nullptr, RayCallbacks::Keeps::EachCollider);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCallback callback(filter, from, to);
    CastRay(from, to, callback, mask, triggers);
    // The hits come back in the order their colliders entered the world, not by distance. That
    // makes the result independent of the order in which the broadphase was walked; a caller who
    // wants the nearest must look for it.
    std::sort(filter.hits.begin(), filter.hits.end(),
              [](const auto& a, const auto& b) { return a.native->serial < b.native->serial; });
    for (const auto& found : filter.hits)
        hits.push_back(MakeHit(found, origin, unit, length));
    return hits;
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance, std::uint32_t mask,
                                  QueryTriggers triggers)
{
    if (!ValidCast("RaycastNonAlloc", origin, direction, maxDistance))
        return 0;
    const Vector3 unit = direction.Normalized();
    const float length = CastLength(maxDistance, origin, *dynamics);
    if (unit == Vector3::Zero || length <= 0.0f)
        return 0;
    SyncForQuery(mask);
    // Serves only as a filter here: the buffered callback never calls Keep, so the default mode
    // has no effect on what is returned.
    RayCallbacks filter(*this, mask, triggers, nullptr);
    BufferedRayCallback callback(filter, results, origin, unit, length);
    CastRay(ToBullet(origin), ToBullet(origin + unit * length), callback, mask, triggers);
    // Entries of results from this count onward have not been written and hold whatever the caller
    // had in them.
    return int(callback.count);
}

namespace
{

// The colliders the probe touches, into found (emptied first; grown once, then reused), a collider
// as many times as it has touching points.
void Touching(btDiscreteDynamicsWorld& dynamics, RayCallbacks& filter, btCollisionShape& shape,
              const btTransform& pose, std::vector<ColliderNative*>& found)
{
    found.clear();
    // The probe lives only for this call and is not added to the world. The callback knows it by
    // its address, so the same object has to go to both.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback callback(filter, probe, found);
    dynamics.contactTest(&probe, callback);
}

} // namespace

// The list may name a collider several times. SphereCast only searches it and can leave it so;
// queries that return it run SortOnce first.
void PhysicsWorld::TouchingSphere(const Vector3& centre, float radius, std::uint32_t mask,
                                  QueryTriggers triggers, std::vector<ColliderNative*>& found)
{
    SyncForQuery(mask);
    RayCallbacks filter(*this, mask, triggers, nullptr);
    // The smallest radius keeps the probe from having no size at all, so an overlap of radius 0
    // works as a test of a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    Touching(*dynamics, filter, sphere, btTransform(btQuaternion(0, 0, 0, 1), ToBullet(centre)), found);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, std::uint32_t mask, QueryTriggers triggers, RaycastHit* hit)
{
    if (hit)
        *hit = RaycastHit();
    if (!ValidCast("SphereCast", origin, direction, maxDistance) || std::isnan(radius))
        return false;
    const Vector3 unit = direction.Normalized();
    const float length = CastLength(maxDistance, origin, *dynamics);
    if (unit == Vector3::Zero || length <= 0.0f || !(radius > 0.0f))
        return false;
    // What the sphere already overlaps at its start is not in its way.
    std::vector<ColliderNative*>& start = queryTouching;
    // The list is a member shared by the queries, and the sweep below reads it by reference.
    // Nothing between here and the end of the sweep may run another query that fills it.
    TouchingSphere(origin, radius, mask, triggers, start);
    RayCallbacks filter(*this, mask, triggers, nullptr);
    SweepCallback callback(filter, start);
    btSphereShape sphere(radius);
    // The same rotation at both ends makes the sweep a pure shift.
    const btQuaternion still(0, 0, 0, 1);
    dynamics->convexSweepTest(&sphere, btTransform(still, ToBullet(origin)),
                              btTransform(still, ToBullet(origin + unit * length)), callback);
    const RayCallbacks::Found* nearest = filter.Nearest();
    if (!nearest)
        return false;
    if (hit)
    {
        *hit = MakeHit(*nearest, origin, unit, length);
        // A sphere of radius 0.5 cast down from height 5 onto a floor at 0 stops with its centre
        // at 0.5. Going back 0.5 along the upward normal gives the point on the floor, while the
        // distance stays the 4.5 the centre travelled.
        hit->point = hit->point - hit->normal * radius; // where the sphere touches, not its centre
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    std::uint32_t mask, QueryTriggers triggers)
{
    std::vector<RaycastHit> hits;
    if (!ValidCast("SphereCastAll", origin, direction, maxDistance) || std::isnan(radius))
        return hits;
    const Vector3 unit = direction.Normalized();
    const float length = CastLength(maxDistance, origin, *dynamics);
    // A length of 0 is not refused here, unlike in SphereCast: the colliders overlapped at the
    // start are still returned, and only the sweep is left out.
    if (unit == Vector3::Zero || !(radius > 0.0f))
        return hits;
    // Overlapped at the start: distance 0, no point, the normal facing back along the cast.
    std::vector<ColliderNative*>& start = queryTouching;
    TouchingSphere(origin, radius, mask, triggers, start);
    // Brings repeated touching points down to one hit per collider. The sweep skips these same
    // colliders, so none appears in both groups.
    SortOnce(start);
    for (const ColliderNative* native : start)
    {
        RaycastHit hit;
        hit.normal = -unit;
        hit.collider = native->collider;
        hit.rigidbody = native->collider->GetAttachedRigidbody();
        hits.push_back(hit);
    }
    if (length <= 0.0f)
        return hits;
    RayCallbacks filter(*this, mask, triggers, nullptr, RayCallbacks::Keeps::EachCollider);
    SweepCallback callback(filter, start);
    btSphereShape sphere(radius);
    const btQuaternion still(0, 0, 0, 1);
    dynamics->convexSweepTest(&sphere, btTransform(still, ToBullet(origin)),
                              btTransform(still, ToBullet(origin + unit * length)), callback);
    // The swept hits follow the overlapped ones, each group in the order of entering the world, so
    // the list as a whole is sorted neither by serial nor by distance.
    std::sort(filter.hits.begin(), filter.hits.end(),
              [](const auto& a, const auto& b) { return a.native->serial < b.native->serial; });
    for (const auto& found : filter.hits)
    {
        RaycastHit hit = MakeHit(found, origin, unit, length);
        hit.point = hit.point - hit.normal * radius;
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::uint32_t mask,
                                                   QueryTriggers triggers)
{
    // A radius of 0 is allowed and a negative one gives an empty result without a warning.
    if (!ValidCast("OverlapSphere", centre, Vector3::Zero, radius) || !(radius >= 0.0f))
        return {};
    TouchingSphere(centre, radius, mask, triggers, queryTouching);
    return SortedColliders(queryTouching);
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                        std::uint32_t mask, QueryTriggers triggers)
{
    if (!ValidCast("OverlapSphereNonAlloc", centre, Vector3::Zero, radius) || !(radius >= 0.0f))
        return 0;
    TouchingSphere(centre, radius, mask, triggers, queryTouching);
    SortOnce(queryTouching);
    // When the buffer is too small, the colliders that entered the world first are kept, not the
    // closest ones. The return value counts what was written: five touched with room for three
    // returns 3, so a full buffer may mean there were more.
    const std::size_t count = std::min(queryTouching.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = queryTouching[i]->collider;
    return int(count);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t mask,
                                                QueryTriggers triggers)
{
    if (!ValidCast("OverlapBox", centre, halfExtents, 0.0f))
        return {};
    SyncForQuery(mask);
    RayCallbacks filter(*this, mask, triggers, nullptr);
    // A negative half extent counts by its size, and a flat box gets a sliver of thickness so that
    // it can still touch something.
    const btVector3 half(std::max(std::abs(halfExtents.x), 1e-4f), std::max(std::abs(halfExtents.y), 1e-4f),
                         std::max(std::abs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    // The margin lies inside the box's size, so it may not exceed the thinnest half extent, or the
    // inner box would turn negative. Half extents of 2 get 0.04, a thinnest one of 0.01 gets 0.01.
    box.setMargin(std::min({0.04f, half.x(), half.y(), half.z()}));
    Touching(*dynamics, filter, box, btTransform(ToBullet(rotation.Normalized()), ToBullet(centre)),
             queryTouching);
    return SortedColliders(queryTouching);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                                    float radius, std::uint32_t mask, QueryTriggers triggers)
{
    if (!ValidCast("OverlapCapsule", point0, point1, radius) || !(radius >= 0.0f))
        return {};
    SyncForQuery(mask);
    RayCallbacks filter(*this, mask, triggers, nullptr);
    const Vector3 axis = point1 - point0;
    const float length = axis.Magnitude();
    // Bullet's height runs between the centres of the two caps, so the distance of the points fits
    // as it is. Points at heights 0 and 2 with radius 0.5 give a capsule from -0.5 to 2.5.
    btCapsuleShape capsule(std::max(radius, 1e-4f), length);
    // Bullet's capsule runs along its y axis.
    const Quaternion turn =
        length > 0.0f ? Quaternion::FromToRotation(Vector3::Up, axis) : Quaternion::Identity;
    // The capsule's origin is its middle, hence the midpoint of the two points. When they coincide
    // there is no axis to turn to, and the capsule is a sphere that needs no turn.
    Touching(*dynamics, filter, capsule, btTransform(ToBullet(turn), ToBullet((point0 + point1) * 0.5f)),
             queryTouching);
    return SortedColliders(queryTouching);
}
