/*
 * Makes a Bullet fixed constraint from one world anchor seen from each body, so it starts with no
 * error to correct.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/JointNative.h"

namespace
{
const bool fixedJointType = ComponentTypes::Register<FixedJoint>("FixedJoint");
} // namespace

void FixedJoint::Connect(JointNative& native)
{
    native.constraint = std::make_unique<btFixedConstraint>(
        *native.bodyA, *native.bodyB, native.FrameIn(*native.bodyA, 0), native.FrameIn(*native.bodyB, 0));
}
