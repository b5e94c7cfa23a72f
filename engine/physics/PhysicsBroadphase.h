#pragma once

// Internal to engine/physics: the world's broadphase. Bullet's own trees find the pairs; beside them
// a tree of the solid objects alone answers the rays that cannot see a trigger. A street of NPCs
// carries a 20 m sight sphere each: in the one tree every ray to the ground descended through all
// of them.

#include <btBulletCollisionCommon.h>

#include <unordered_map>

class PhysicsBroadphase : public btDbvtBroadphase
{
public:
    PhysicsBroadphase() = default;
    ~PhysicsBroadphase() override;
    PhysicsBroadphase(const PhysicsBroadphase&) = delete;
    PhysicsBroadphase& operator=(const PhysicsBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    using btDbvtBroadphase::rayTest;

    // As rayTest, over the objects that answer contacts and have a shape: no trigger is visited.
    void RayTestSolids(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback);

private:
    btDbvt solids;
    std::unordered_map<const btBroadphaseProxy*, btDbvtNode*> solidLeaves;
    btAlignedObjectArray<const btDbvtNode*> rayStack;
};
