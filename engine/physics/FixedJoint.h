#pragma once

#include "engine/physics/Joint.h"

// Holds the two bodies in the pose they had when the joint was made.
class FixedJoint : public Joint
{
protected:
    void Connect(JointNative& native) override;
};
