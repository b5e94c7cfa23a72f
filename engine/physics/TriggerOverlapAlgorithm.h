#pragma once

// Internal to engine/physics: the narrow phase of a trigger against a sphere, a capsule or a box.
// A trigger's hooks only ask whether the two touch, so the answer is the exact distance between the
// shapes, with no contact points to keep from step to step. A street of NPCs holds thousands of these
// pairs (sight spheres and sensors against bodies); Bullet's general test ran GJK on each. Whether a
// pair touches is kept in the world's TriggerPairs, not as a point in a manifold.

#include "engine/physics/TriggerPairs.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

class TriggerOverlapAlgorithm : public btCollisionAlgorithm
{
public:
    // Registered for each pair of shape kinds it answers; a pair without a trigger, or one that shares
    // a manifold with other parts, goes to Bullet's own algorithm for those kinds.
    struct CreateFunc : btCollisionAlgorithmCreateFunc
    {
        CreateFunc(btCollisionAlgorithmCreateFunc& solid, TriggerPairs& pairs) : solid(solid), pairs(pairs) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc& solid;
        TriggerPairs& pairs;
    };

    // Registers it on the dispatcher for sphere, capsule and box against each other, but for box
    // against box and capsule against capsule, which Bullet answers exactly already. The dispatcher
    // uses what this returns for as long as it lives.
    static std::vector<std::unique_ptr<CreateFunc>> Register(btCollisionDispatcher& dispatcher,
                                                             btCollisionConfiguration& configuration,
                                                             TriggerPairs& pairs);

    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper& body0,
                            const btCollisionObjectWrapper& body1, TriggerPairs& pairs);
    ~TriggerOverlapAlgorithm() override;
    TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
    TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    TriggerPairs& pairs;
    int slot = -1;
    btScalar contactDistance = 0.0f; // what a manifold of the two shapes would keep points within
};
