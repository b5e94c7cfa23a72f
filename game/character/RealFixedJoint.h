#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Transform;

// A two-bone arm solver on an upper-arm bone: after all per-frame work it aims the upper arm and the
// forearm at the target, bending the elbow by the triangle of the two bone lengths, and blends the
// result in by Transition.
class RealFixedJoint : public Component
{
public:
    bool Debug = false;
    Ref<Transform> Forearm;
    Ref<Transform> Hand;
    Ref<Transform> Target;
    Ref<Transform> RooTransform;
    Vector3 OfsetRotation = Vector3(90.0f, 0.0f, 0.0f);
    Vector3 ForearmOfsetRotation = Vector3(90.0f, 0.0f, 0.0f);
    Vector3 HandOfsetRotation = Vector3(90.0f, 0.0f, 0.0f);
    float Transition = 0.1f;
    float elbowAngle = 0.0f; // degrees the elbow turns about the line to the target

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // Turns bone as the work pair turned it: from aiming at `along` to aiming at the target.
    void Aim(Transform& bone, const Vector3& along);

    Ref<Transform> armIK;       // "JointStart"
    Ref<Transform> armRotation; // "JointEnd", a child of armIK
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;
};
