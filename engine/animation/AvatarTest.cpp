/*
 * Feeds Avatar::Read a small document with two good humanoid entries and two bad ones, and checks
 * that the bad ones are logged while the rest still loads.
 */
#include "engine/animation/Avatar.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
TEST(Avatar, MapsHumanoidBonesToSkeletonPaths)
{
    // Has to exist before Read runs, because the errors checked at the end are logged during
    // parsing.
    LogCapture log;

    auto avatar = Avatar::Read(R"({ "name": "StandIn",
        "bones": [ { "path": "metarig" }, { "path": "metarig/hips", "position": [0, 0.95, 0], "size": [0.3, 0.2, 0.2] },
                   { "path": "metarig/hips/head", "position": [0, 0.6, 0] } ],
        "humanoid": { "Hips": "metarig/hips", "Head": "metarig/hips/head", "Tail": "metarig/hips",
                      "LeftFoot": "metarig/hips/foot" } })",
                               "standin.json");

    EXPECT_EQ(avatar->GetBonePath(HumanBodyBones::Hips), "metarig/hips");
    EXPECT_EQ(avatar->GetBonePath(HumanBodyBones::Head), "metarig/hips/head");
    EXPECT_EQ(avatar->GetBonePath(HumanBodyBones::LeftFoot), "") << "a path that is no bone is left out";
    // Follows from the Hips entry alone; the rejected entries do not affect it.
    EXPECT_TRUE(avatar->IsHuman());
    EXPECT_EQ(avatar->bones[1].position, Vector3(0.0f, 0.95f, 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Tail' is no humanoid bone"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LeftFoot names no bone"));
}
} // namespace
