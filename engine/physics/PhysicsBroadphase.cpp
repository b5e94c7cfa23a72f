#include "engine/physics/PhysicsBroadphase.h"

namespace
{

// How far ahead of its motion, as a share of its half size, a moving leaf of the solids' tree
// reaches, so a walking body is seldom placed anew. Only rays walk that tree: its leaves may be fat.
// Bullet's own leaves stay as they are: the pairs, islands and sleepers follow them.
constexpr float SolidReachAhead = 0.1f;

// A trigger answers no contact; a body without a collider has an empty shape. Neither stops a ray.
bool IsSolid(const void* client, int shapeType)
{
    const auto* object = static_cast<const btCollisionObject*>(client);
    return object && object->hasContactResponse() && shapeType != EMPTY_SHAPE_PROXYTYPE;
}

struct LeafToRay : btDbvt::ICollide
{
    explicit LeafToRay(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override
    {
        callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseRayCallback& callback;
};

} // namespace

PhysicsBroadphase::~PhysicsBroadphase()
{
    solids.clear();
}

btBroadphaseProxy* PhysicsBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher)
{
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask,
                                                             dispatcher);
    if (IsSolid(userPtr, shapeType))
        solidLeaves[proxy] = solids.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    return proxy;
}

void PhysicsBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    if (auto found = solidLeaves.find(proxy); found != solidLeaves.end())
    {
        solids.remove(found->second);
        solidLeaves.erase(found);
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PhysicsBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher)
{
    const btVector3 delta = aabbMin - proxy->m_aabbMin;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    auto found = solidLeaves.find(proxy);
    if (found == solidLeaves.end())
        return;
    btVector3 ahead = (aabbMax - aabbMin) * (0.5f * SolidReachAhead);
    for (int axis = 0; axis < 3; ++axis)
        if (delta[axis] < 0.0f)
            ahead[axis] = -ahead[axis];
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    solids.update(found->second, volume, ahead, gDbvtMargin);
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    solids.optimizeIncremental(1);
}

void PhysicsBroadphase::RayTestSolids(const btVector3& rayFrom, const btVector3& rayTo,
                                      btBroadphaseRayCallback& callback)
{
    LeafToRay leaves(callback);
    solids.rayTestInternal(solids.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                           callback.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), rayStack, leaves);
}
