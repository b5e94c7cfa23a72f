/*
 * Poses limbs, hands, heads and chests by rotating their transforms in world space. Reach solves a
 * two-bone limb as a triangle: it places the joint, swings the upper bone to it, then swings the
 * lower bone to the target. Turn and LookAt blend rotations by weight. Each call starts from the
 * pose the transforms hold at that moment, so repeated calls build on one another.
 */
#include "engine/animation/HumanIK.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace
{
// Shorter than this (metres) a bone or a reach has no direction to speak of.
constexpr float Tiny = 1e-5f;

// The part of v across the line of `along` (a unit vector), as a unit vector; zero when v lies on it.
Vector3 Across(const Vector3& v, const Vector3& along)
{
    Vector3 across = v - along * Vector3::Dot(v, along);
    return across.Magnitude() > Tiny ? across.Normalized() : Vector3::Zero;
}

// Applies the turn on the left of the current rotation, so from and to are world-space directions.
void RotateBy(Transform& bone, const Vector3& from, const Vector3& to)
{
    bone.SetRotation(Quaternion::FromToRotation(from, to) * bone.GetRotation());
}
} // namespace

void HumanIK::Reach(const Limb& limb, const Vector3& goal, float weight, const Vector3& hint,
                    float hintWeight)
{
    weight = Mathf::Clamp01(weight);
    hintWeight = Mathf::Clamp01(hintWeight);
    Vector3 root = limb.upper.GetPosition();
    Vector3 joint = limb.lower.GetPosition();
    Vector3 end = limb.end.GetPosition();
    float upperLength = Vector3::Distance(root, joint);
    float lowerLength = Vector3::Distance(joint, end);
    // The weight moves the target, not the angles: at 0.5 the end aims for the point halfway
    // between its posed position and the goal.
    Vector3 target = Vector3::Lerp(end, goal, weight);
    float reach = Vector3::Distance(root, target);
    // These lengths are divisors below; without the test a collapsed limb or a target at the root
    // would divide by zero.
    if (upperLength < Tiny || lowerLength < Tiny || reach < Tiny)
        return;
    Vector3 direction = (target - root) / reach;
    // Keeps the triangle solvable. Bones of 0.3 and 0.26 allow a reach from just over 0.04 to
    // 0.56, so a goal 2 m away gives 0.56, a cosine of 1 and a straight limb.
    reach = Mathf::Clamp(reach, std::abs(upperLength - lowerLength) + Tiny, upperLength + lowerLength);

    Vector3 bend = Across(joint - root, direction);
    // The outer Across makes the blend a unit vector again, since a lerp of two unit vectors is
    // usually shorter.
    if (hintWeight > 0.0f)
        bend = Across(Vector3::Lerp(bend, Across(hint - root, direction), hintWeight), direction);
    // A straight limb without a hint, or a hint cancelling the current bend, gives no side to bend
    // to, so any perpendicular serves.
    if (bend == Vector3::Zero)
        bend = Across(Vector3::Perpendicular(direction), direction);

    // The triangle of the two bones and the reach, by the law of cosines at the root.
    float cosine = Mathf::Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                    (2.0f * upperLength * reach),
                                -1.0f, 1.0f);
    float sine = std::sqrt(1.0f - cosine * cosine);
    Vector3 wantedJoint = root + direction * (upperLength * cosine) + bend * (upperLength * sine);
    RotateBy(limb.upper, joint - root, wantedJoint - root);

    // Read again because turning the upper bone has carried the joint and the end along; the
    // positions taken at the top are stale.
    Vector3 movedJoint = limb.lower.GetPosition();
    RotateBy(limb.lower, limb.end.GetPosition() - movedJoint, root + direction * reach - movedJoint);
}

void HumanIK::Turn(Transform& end, const Quaternion& goal, float weight)
{
    end.SetRotation(Quaternion::Slerp(end.GetRotation(), goal, Mathf::Clamp01(weight)));
}

void HumanIK::LookAt(Transform* head, Transform* chest, const Vector3& target,
                     const std::array<float, 5>& weights)
{
    float overall = Mathf::Clamp01(weights[0]);
    float maxAngle = 180.0f * (1.0f - Mathf::Clamp01(weights[4]));
    auto turn = [&](Transform* bone, float weight) {
        weight = overall * Mathf::Clamp01(weight);
        if (!bone || weight <= 0.0f)
            return;
        Vector3 forward = bone->GetRotation() * Vector3::Forward;
        Vector3 toTarget = target - bone->GetPosition();
        float angle = Vector3::Angle(forward, toTarget);
        // Already facing the target, or sitting on it: there is nothing to turn, and angle is a
        // divisor below.
        if (toTarget.Magnitude() < Tiny || angle <= 0.0f)
            return;
        // The limit applies before the weight. With a clamp of 0.5 and a target 135° away, 90 /
        // 135 gives two thirds of the turn, which is 90° at full weight.
        float share = weight * Mathf::Min(1.0f, maxAngle / angle);
        Quaternion full = Quaternion::FromToRotation(forward, toTarget);
        bone->SetRotation(Quaternion::Slerp(Quaternion::Identity, full, share) * bone->GetRotation());
    };
    // The chest goes first because a head parented to it is carried along, and the head must then
    // measure its own remaining angle.
    turn(chest, weights[1]);
    turn(head, weights[2]);
}
