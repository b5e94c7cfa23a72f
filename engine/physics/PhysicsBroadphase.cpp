#include "engine/physics/PhysicsBroadphase.h"

namespace
{

// How far ahead of its motion, as a share of its half size, a moving leaf of the solids' tree
// reaches, so a walking body is seldom placed anew. Only rays walk that tree: its leaves may be fat.
constexpr float SolidReachAhead = 0.1f;
// The same for the leaves of triggers in Bullet's trees. A 20 m sight sphere walking at 3 m/s left its
// leaf every step, and each time met both trees anew: hundreds of pairs looked up again; a walker's
// small sensors did the same, through every sight sphere around. A trigger's pairs only say whether
// it touches (they hold no manifold), so its leaf may reach ahead; a small one by half its size.
// A solid leaf stays as tight as Bullet makes it: its pairs join bodies into islands.
constexpr float LargeTriggerReachAhead = 0.1f;
constexpr float SmallTriggerReachAhead = 0.5f;
constexpr float LargeTriggerHalfSize = 5.0f;

// A trigger answers no contact; a body without a collider has an empty shape. Neither stops a ray.
bool IsSolid(const void* client, int shapeType)
{
    const auto* object = static_cast<const btCollisionObject*>(client);
    return object && object->hasContactResponse() && shapeType != EMPTY_SHAPE_PROXYTYPE;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy& proxy)
{
    return static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

bool IsLargeTrigger(const btBroadphaseProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax)
{
    const btCollisionObject* object = ObjectOf(proxy);
    const btVector3 size = aabbMax - aabbMin;
    return object && !object->hasContactResponse() && size[size.minAxis()] >= 2.0f * LargeTriggerHalfSize;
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
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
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
    // A body without a collider pairs with nothing (the world's filter says so): its leaf follows
    // it without looking for partners. Kinematic carriers of an NPC's sensors move every step.
    const btCollisionObject* object = ObjectOf(*proxy);
    m_deferedcollide = object && object->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
    const bool trigger = object && !object->hasContactResponse();
    setVelocityPrediction(!trigger                                     ? 0.0f
                          : IsLargeTrigger(*proxy, aabbMin, aabbMax) ? LargeTriggerReachAhead
                                                                     : SmallTriggerReachAhead);
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    // Most leaves that move are triggers riding their NPCs: they are no leaf of the solids' tree.
    if (!object || !IsSolid(object, object->getCollisionShape()->getShapeType()))
        return;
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
