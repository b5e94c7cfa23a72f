#pragma once

// Internal to engine/physics: what a joint's Connect builds its constraint from.

#include <btBulletDynamicsCommon.h>

#include <memory>

struct JointNative
{
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr; // Bullet's fixed body when tied to the world
    btTransform anchor;           // world: origin at the anchor, x along the joint's axis

    // The anchor frame in a body's solver space, with the joint axis as that frame's axis index
    // (hinges turn about z, cone twists twist about x).
    btTransform FrameIn(const btRigidBody& body, int axisIndex) const;

    std::unique_ptr<btTypedConstraint> constraint;
};
