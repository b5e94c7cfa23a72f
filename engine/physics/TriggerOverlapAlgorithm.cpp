#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <algorithm>
#include <cmath>

namespace
{

// Squared distance from p to the box of half sizes half around the origin.
btScalar PointBoxDistance2(const btVector3& p, const btVector3& half)
{
    btScalar sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const btScalar out = std::max(std::abs(p[axis]) - half[axis], btScalar(0.0f));
        sum += out * out;
    }
    return sum;
}

// Squared distance from the segment from + t along (0 <= t <= 1) to the same box. Along the segment
// it is convex, and one quadratic between the points where the segment crosses a face's plane: the
// least of the pieces' minima is the answer, exactly.
btScalar SegmentBoxDistance2(const btVector3& from, const btVector3& along, const btVector3& half)
{
    btScalar cuts[8] = {0.0f};
    int count = 1;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (along[axis] == 0.0f)
            continue;
        for (const btScalar face : {-half[axis], half[axis]})
        {
            const btScalar t = (face - from[axis]) / along[axis];
            if (!(t > 0.0f && t < 1.0f))
                continue;
            // Into order among the few cuts so far.
            int at = count++;
            for (; at > 0 && cuts[at - 1] > t; --at)
                cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    cuts[count++] = 1.0f;
    btScalar best = PointBoxDistance2(from, half);
    for (int piece = 0; piece + 1 < count; ++piece)
    {
        const btScalar low = cuts[piece], high = cuts[piece + 1];
        const btVector3 middle = from + along * (0.5f * (low + high));
        // Over this piece the same faces are the nearest: the sum of their squared gaps.
        btScalar a = 0.0f, b = 0.0f;
        for (int axis = 0; axis < 3; ++axis)
        {
            btScalar face = 0.0f;
            if (middle[axis] > half[axis])
                face = half[axis];
            else if (middle[axis] < -half[axis])
                face = -half[axis];
            else
                continue;
            a += along[axis] * along[axis];
            b += (from[axis] - face) * along[axis];
        }
        const btScalar t = a > 0.0f ? std::clamp(-b / a, low, high) : low;
        best = std::min(best, PointBoxDistance2(from + along * t, half));
    }
    return best;
}

btScalar PointSegmentDistance2(const btVector3& p, const btVector3& from, const btVector3& along)
{
    const btScalar length2 = along.length2();
    const btScalar t = length2 > 0.0f
                           ? std::clamp((p - from).dot(along) / length2, btScalar(0.0f), btScalar(1.0f))
                           : btScalar(0.0f);
    return (from + along * t - p).length2();
}

// A capsule as its core segment and radius, in world space.
struct Segment
{
    btVector3 from;
    btVector3 along;
    btScalar radius;
};

Segment CoreOf(const btCapsuleShape& capsule, const btTransform& pose)
{
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
    const btScalar half = capsule.getHalfHeight();
    return {pose.getOrigin() - axis * half, axis * (2.0f * half), capsule.getRadius()};
}

// The gap between the surfaces of two shapes of the kinds registered, negative when they overlap
// (only its sign and its size below the contact distance matter to a trigger). A box is Bullet's:
// its core rounded by its margin, so its edges meet a trigger where Bullet's own tests met them.
btScalar Gap(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b)
{
    const int kindA = a.getCollisionShape()->getShapeType();
    const int kindB = b.getCollisionShape()->getShapeType();
    if (kindA == BOX_SHAPE_PROXYTYPE)
        return Gap(b, a);
    const btTransform& poseA = a.getWorldTransform();
    const btTransform& poseB = b.getWorldTransform();
    if (kindA == SPHERE_SHAPE_PROXYTYPE)
    {
        const btScalar radius = static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius();
        const btVector3& centre = poseA.getOrigin();
        if (kindB == SPHERE_SHAPE_PROXYTYPE)
            return centre.distance(poseB.getOrigin()) - radius -
                   static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius();
        if (kindB == CAPSULE_SHAPE_PROXYTYPE)
        {
            const Segment core = CoreOf(*static_cast<const btCapsuleShape*>(b.getCollisionShape()), poseB);
            return std::sqrt(PointSegmentDistance2(centre, core.from, core.along)) - radius - core.radius;
        }
        const auto& box = *static_cast<const btBoxShape*>(b.getCollisionShape());
        return std::sqrt(PointBoxDistance2(poseB.invXform(centre), box.getHalfExtentsWithoutMargin())) -
               radius - box.getMargin();
    }
    const Segment core = CoreOf(*static_cast<const btCapsuleShape*>(a.getCollisionShape()), poseA);
    if (kindB == SPHERE_SHAPE_PROXYTYPE)
    {
        const btScalar radius = static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius();
        return std::sqrt(PointSegmentDistance2(poseB.getOrigin(), core.from, core.along)) - radius -
               core.radius;
    }
    const auto& box = *static_cast<const btBoxShape*>(b.getCollisionShape());
    const btVector3 from = poseB.invXform(core.from);
    const btVector3 along = poseB.getBasis().transpose() * core.along;
    return std::sqrt(SegmentBoxDistance2(from, along, box.getHalfExtentsWithoutMargin())) - core.radius -
           box.getMargin();
}

bool IsTrigger(const btCollisionObjectWrapper& wrapper)
{
    return !wrapper.getCollisionObject()->hasContactResponse();
}

} // namespace

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1)
{
    if (info.m_manifold || (!IsTrigger(*body0) && !IsTrigger(*body1)))
        return solid.CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, *body0, *body1, pairs);
}

std::vector<std::unique_ptr<TriggerOverlapAlgorithm::CreateFunc>> TriggerOverlapAlgorithm::Register(
    btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration, TriggerPairs& pairs)
{
    const int kinds[][2] = {
        {SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},  {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
        {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}, {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
        {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},     {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
        {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
    };
    std::vector<std::unique_ptr<CreateFunc>> made;
    for (const auto& kind : kinds)
    {
        made.push_back(std::make_unique<CreateFunc>(
            *configuration.getCollisionAlgorithmCreateFunc(kind[0], kind[1]), pairs));
        dispatcher.registerCollisionCreateFunc(kind[0], kind[1], made.back().get());
    }
    return made;
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper& body0,
                                                 const btCollisionObjectWrapper& body1, TriggerPairs& pairs)
    : btCollisionAlgorithm(info), pairs(pairs)
{
    // No manifold: the pair's touch lives in pairs. Thousands of empty manifolds only lengthened the
    // lists the solver's islands and the contacts walk each step. The distance is the one a manifold
    // of the two objects keeps: for a part of a body, the whole body's shape sets it.
    const btCollisionShape& a = *body0.getCollisionObject()->getCollisionShape();
    const btCollisionShape& b = *body1.getCollisionObject()->getCollisionShape();
    const auto* dispatcher = static_cast<const btCollisionDispatcher*>(m_dispatcher);
    contactDistance =
        dispatcher->getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD
            ? std::min(a.getContactBreakingThreshold(gContactBreakingThreshold),
                       b.getContactBreakingThreshold(gContactBreakingThreshold))
            : gContactBreakingThreshold;
    // A part of a body meets a trigger in a pair of its own, named by the part.
    pairs.Add(*body0.getCollisionShape(), *body1.getCollisionShape(), slot);
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm()
{
    pairs.Remove(slot);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult*)
{
    const btScalar gap = Gap(*body0, *body1);
    // Two spheres touch once they meet, as Bullet's own test of them has it; the other kinds within
    // the contact distance, as its general test has it.
    const bool spheres = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                         body1->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    pairs.SetTouching(slot, spheres ? gap <= 0.0f : gap < contactDistance);
}
