#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/math/Vector3.h"

#include <array>

// The pose a stand-in figure takes in a state without a clip, as offsets from its rest pose:
// enough that a screenshot tells standing, walking, running, crouching and falling apart.
struct StandInOffsets
{
    std::array<Vector3, HumanBoneCount> euler{}; // degrees added to each bone's rest angles
    Vector3 hips;                                // metres added to the hips' rest position
};

class StandInPoser
{
public:
    // seconds: how long the state has played (it drives the walk cycle); pace: the state's root
    // speed in m/s, which sets the stride's swing and cadence.
    static StandInOffsets Pose(StandInPose pose, float seconds, float pace);
};
