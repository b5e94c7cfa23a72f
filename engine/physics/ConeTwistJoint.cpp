/*
 * Turns three half-angles in degrees into the limits of a Bullet cone-twist constraint. Connect
 * builds the constraint between the two bodies and leaves the limits to Refresh, which can also
 * apply them to a constraint that already exists.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/JointNative.h"

#include <algorithm>

namespace
{

const bool coneTwistJointType = ComponentTypes::Register<ConeTwistJoint>("ConeTwistJoint");

constexpr float Radians = 0.017453292f;

// Limits are clamped here, not when stored: 200 degrees stays in the field but reaches Bullet as
// 180, about 3.14 radians, and negative angles become 0.
float Span(float degrees)
{
    return std::clamp(degrees, 0.0f, 180.0f) * Radians;
}

} // namespace

void ConeTwistJoint::Reflect(FieldVisitor& visitor)
{
    Joint::Reflect(visitor);
    visitor.Field("swingSpan1", swingSpan1);
    visitor.Field("swingSpan2", swingSpan2);
    visitor.Field("twistSpan", twistSpan);
}

void ConeTwistJoint::SetSpans(float swing1, float swing2, float twist)
{
    swingSpan1 = swing1;
    swingSpan2 = swing2;
    twistSpan = twist;
    SettingsChanged();
}

void ConeTwistJoint::Connect(JointNative& native)
{
    native.constraint = std::make_unique<btConeTwistConstraint>(
        *native.bodyA, *native.bodyB, native.FrameIn(*native.bodyA, 0), native.FrameIn(*native.bodyB, 0));
    Refresh(native);
}

void ConeTwistJoint::Refresh(JointNative& native)
{
    // The cast relies on Connect having stored this constraint type.
    static_cast<btConeTwistConstraint&>(*native.constraint)
        .setLimit(Span(swingSpan1), Span(swingSpan2), Span(twistSpan));
    // Bullet leaves sleeping bodies alone, so without waking it the body could ignore the new
    // limits.
    native.bodyA->activate(true);
}
