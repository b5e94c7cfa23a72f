#pragma once

#include "engine/physics/Joint.h"

// A ball joint for ragdoll limbs: the connected body swings inside a cone around the axis (two
// half-angles, across the axis) and twists about it within a half-angle. Degrees.
class ConeTwistJoint : public Joint
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float swingSpan1 = 45.0f;
    float swingSpan2 = 45.0f;
    float twistSpan = 20.0f;

    void SetSpans(float swing1, float swing2, float twist);

protected:
    void Connect(JointNative& native) override;
    void Refresh(JointNative& native) override;
};
