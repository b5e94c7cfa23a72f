#pragma once

#include "engine/physics/Joint.h"

struct JointLimits
{
    float min = 0.0f; // degrees
    float max = 0.0f;

    void Reflect(FieldVisitor& visitor);
};

// Turns about its axis only, within the limits when they are on.
class HingeJoint : public Joint
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool GetUseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    const JointLimits& GetLimits() const { return limits; }
    void SetLimits(const JointLimits& value);
    float GetAngle() const; // degrees from where the joint was made; 0 when not connected

protected:
    void Connect(JointNative& native) override;
    void Refresh(JointNative& native) override;

private:
    JointLimits limits;
    bool useLimits = false;
};
