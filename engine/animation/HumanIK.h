#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>

class Transform;

// Bends posed bones toward the inverse kinematics goals game code sets in OnAnimatorIK: a limb of
// two bones reaches for a point in the plane its hint (an elbow, a knee) gives, its end turns to a
// rotation, a head and chest turn toward a look-at point. Weights run from 0 (the pose as animated)
// to 1 (the goal); out-of-range weights are clamped. Works in world space on the bones' transforms.
class HumanIK
{
public:
    struct Limb
    {
        Transform& upper; // the shoulder or hip joint
        Transform& lower; // the elbow or knee
        Transform& end;   // the hand or foot
    };

    // The end goes to the goal, or as far toward it as the limb reaches (straight), keeping both
    // bones' lengths. The limb bends the way it already does, or toward the hint by its weight.
    static void Reach(const Limb& limb, const Vector3& goal, float weight, const Vector3& hint,
                      float hintWeight);
    static void Turn(Transform& end, const Quaternion& goal, float weight);
    // weights: overall, body (the chest), head, eyes (no eyes on a stand-in), clamp (0 turns freely,
    // 0.5 at most 90°, 1 not at all). Either bone may be null.
    static void LookAt(Transform* head, Transform* chest, const Vector3& target,
                       const std::array<float, 5>& weights);
};
