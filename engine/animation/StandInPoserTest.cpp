#include "engine/animation/StandInPoser.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The animator writes only the bones Moves names for a clip-less state; a pose that moved another
// would be silently lost on screen.
TEST(StandInPoser, PosesMoveNoBoneOutsideTheirSet)
{
    for (StandInPose pose : {StandInPose::Stand, StandInPose::Walk, StandInPose::Crouch, StandInPose::Fall})
        for (float seconds : {0.1f, 0.37f, 1.9f})
            for (float pace : {0.0f, 1.4f, 5.5f})
            {
                StandInOffsets offsets = StandInPoser::Pose(pose, seconds, pace);
                for (int bone = 0; bone < HumanBoneCount; ++bone)
                {
                    if (StandInPoser::Moves(static_cast<HumanBodyBones>(bone)))
                        continue;
                    EXPECT_EQ(offsets.euler[bone], Vector3::Zero)
                        << HumanBoneName(static_cast<HumanBodyBones>(bone)) << " in pose "
                        << static_cast<int>(pose) << " at " << seconds << " s";
                }
                EXPECT_TRUE(offsets.hips == Vector3::Zero || StandInPoser::Moves(HumanBodyBones::Hips));
            }
}
} // namespace
