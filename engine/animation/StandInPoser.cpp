#include "engine/animation/StandInPoser.h"

#include "engine/math/Mathf.h"

namespace
{
// A walk at 1.4 m/s takes about one full stride a second; a run at 5 m/s about 1.6.
constexpr float BaseCadence = 0.75f;     // strides per second at a crawl
constexpr float CadencePerMetre = 0.17f; // more strides per second for each m/s
constexpr float WalkSwing = 25.0f;       // degrees of leg swing at a walk
constexpr float SwingPerMetre = 4.0f;    // wider swing as the pace rises
constexpr float MaxSwing = 50.0f;
constexpr float CrouchDrop = 0.35f;  // metres the hips sink
constexpr float FallArmsUp = 150.0f; // degrees the arms rise about the forward axis

Vector3& Bone(StandInOffsets& offsets, HumanBodyBones bone)
{
    return offsets.euler[static_cast<int>(bone)];
}

void Walk(StandInOffsets& offsets, float seconds, float pace)
{
    float cadence = BaseCadence + CadencePerMetre * pace;
    float swing = Mathf::Min(MaxSwing, WalkSwing + SwingPerMetre * (pace - 1.4f));
    float phase = Mathf::Sin(2.0f * Mathf::PI * cadence * seconds);
    // A positive x pitches a limb forward-down in our frame, so a leg swinging forward is negative.
    Bone(offsets, HumanBodyBones::LeftUpperLeg).x = -swing * phase;
    Bone(offsets, HumanBodyBones::RightUpperLeg).x = swing * phase;
    Bone(offsets, HumanBodyBones::LeftLowerLeg).x = swing * 0.8f * Mathf::Max(0.0f, -phase);
    Bone(offsets, HumanBodyBones::RightLowerLeg).x = swing * 0.8f * Mathf::Max(0.0f, phase);
    // Arms swing against the legs.
    Bone(offsets, HumanBodyBones::LeftUpperArm).x = swing * 0.8f * phase;
    Bone(offsets, HumanBodyBones::RightUpperArm).x = -swing * 0.8f * phase;
    // A faster pace leans the body into the run and bobs the hips twice a stride.
    Bone(offsets, HumanBodyBones::Spine).x = Mathf::Min(20.0f, 3.0f * pace);
    offsets.hips.y = -0.03f * Mathf::Abs(phase) * Mathf::Min(pace, 5.0f) / 1.4f;
}

void Crouch(StandInOffsets& offsets)
{
    offsets.hips.y = -CrouchDrop;
    Bone(offsets, HumanBodyBones::LeftUpperLeg).x = -80.0f;
    Bone(offsets, HumanBodyBones::RightUpperLeg).x = -80.0f;
    Bone(offsets, HumanBodyBones::LeftLowerLeg).x = 110.0f;
    Bone(offsets, HumanBodyBones::RightLowerLeg).x = 110.0f;
    Bone(offsets, HumanBodyBones::Spine).x = 25.0f;
}

void Fall(StandInOffsets& offsets, float seconds)
{
    // Arms thrown up and flailing a little, legs bent.
    float flail = 10.0f * Mathf::Sin(2.0f * Mathf::PI * 2.0f * seconds);
    Bone(offsets, HumanBodyBones::LeftUpperArm).z = -FallArmsUp + flail;
    Bone(offsets, HumanBodyBones::RightUpperArm).z = FallArmsUp - flail;
    Bone(offsets, HumanBodyBones::LeftUpperLeg).x = -20.0f;
    Bone(offsets, HumanBodyBones::RightUpperLeg).x = -35.0f;
    Bone(offsets, HumanBodyBones::LeftLowerLeg).x = 40.0f;
    Bone(offsets, HumanBodyBones::RightLowerLeg).x = 50.0f;
}
} // namespace

StandInOffsets StandInPoser::Pose(StandInPose pose, float seconds, float pace)
{
    StandInOffsets offsets;
    switch (pose)
    {
    case StandInPose::Stand:
        break;
    case StandInPose::Walk:
        Walk(offsets, seconds, pace);
        break;
    case StandInPose::Crouch:
        Crouch(offsets);
        break;
    case StandInPose::Fall:
        Fall(offsets, seconds);
        break;
    }
    return offsets;
}
