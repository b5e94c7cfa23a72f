/*
 * Wraps Bullet's hinge constraint, keeping angles in degrees here and converting to radians at the
 * solver's edge. Setters store their value and reach Refresh only while a constraint exists;
 * Connect calls Refresh itself, so limits set earlier still apply.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/JointNative.h"

#include <algorithm>

namespace
{

const bool hingeJointType = ComponentTypes::Register<HingeJoint>("HingeJoint");

constexpr float Radians = 0.017453292f;

} // namespace

void JointLimits::Reflect(FieldVisitor& visitor)
{
    visitor.Field("min", min);
    visitor.Field("max", max);
}

void HingeJoint::Reflect(FieldVisitor& visitor)
{
    Joint::Reflect(visitor);
    visitor.Field("useLimits", useLimits);
    visitor.Field("limits", limits);
}

void HingeJoint::SetUseLimits(bool value)
{
    useLimits = value;
    SettingsChanged();
}

void HingeJoint::SetLimits(const JointLimits& value)
{
    // Bounds given backwards are put in order: 45 and -45 become -45 to 45. Left as they were,
    // setLimit would take them as a free hinge.
    limits = {std::min(value.min, value.max), std::max(value.min, value.max)};
    SettingsChanged();
}

float HingeJoint::GetAngle() const
{
    if (!IsConnected())
        return 0.0f;
    auto& hinge = static_cast<btHingeConstraint&>(*GetNative()->constraint);
    return hinge.getHingeAngle() / Radians;
}

void HingeJoint::Connect(JointNative& native)
{
    native.constraint = std::make_unique<btHingeConstraint>(
        *native.bodyA, *native.bodyB, native.FrameIn(*native.bodyA, 2), native.FrameIn(*native.bodyB, 2));
    Refresh(native);
}

void HingeJoint::Refresh(JointNative& native)
{
    auto& hinge = static_cast<btHingeConstraint&>(*native.constraint);
    if (useLimits)
        hinge.setLimit(limits.min * Radians, limits.max * Radians);
    else
        hinge.setLimit(1.0f, -1.0f); // a lower bound above the upper one frees the hinge
    // A sleeping body is not simulated, so new limits would show no effect until something else
    // woke it.
    native.bodyA->activate(true);
}
