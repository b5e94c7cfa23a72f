/*
 * Lays a ground slab and one solid block ahead of the origin for each table row, casts
 * FindObstacle forward and compares type, distance, normal and top point with the row. Each row
 * becomes one named run of the same parameterised test, in a runner of its own.
 */
#include "game/character/ObstacleHelper.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/physics/Physics.h"
#include "game/character/HeroTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct ObstacleCase
{
    const char* name;
    float height;  // of the block in front
    float ceiling; // height of a ceiling above the block's top; 0: none
    float tilt;    // degrees the block's face leans back; 0: upright
    ObstacleType type;
};

const ObstacleCase ObstacleCases[] = {
    {"KneeHighIsLow", 0.7f, 0.0f, 0.0f, ObstacleType::ObstacleLow},
    {"OneMetreIsMedium", 1.0f, 0.0f, 0.0f, ObstacleType::ObstacleMedium},
    {"TwoMetresIsHigh", 2.0f, 0.0f, 0.0f, ObstacleType::ObstacleHigh},
    {"ThreeMetresIsNone", 3.0f, 0.0f, 0.0f, ObstacleType::None},
    {"ACeilingAboveLeavesNoRoom", 1.0f, 1.9f, 0.0f, ObstacleType::None},
    {"ARampIsNoObstacle", 1.0f, 0.0f, 60.0f, ObstacleType::None},
};

class ObstacleHelperTest : public testing::TestWithParam<ObstacleCase>
{
protected:
    HeadlessRunner runner;
};

TEST_P(ObstacleHelperTest, SortsTheBlockAheadByItsHeight)
{
    const ObstacleCase& row = GetParam();
    MakeSolid(runner, "Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    // Centred at z = 3 and 2 deep, the upright block has its face at z = 2, the distance expected
    // below.
    GameObject& block =
        MakeSolid(runner, "Block", Vector3(0, row.height * 0.5f, 3), Vector3(4, row.height, 2));
    if (row.tilt != 0.0f)
        block.GetTransform().SetRotation(Quaternion::Euler(-row.tilt, 0, 0));
    // Half the slab's thickness is added, so its underside hangs 1.9 above the block, 0.1 short of
    // HeightCharacter.
    if (row.ceiling > 0.0f)
        MakeSolid(runner, "Ceiling", Vector3(0, row.height + row.ceiling + 0.1f, 3), Vector3(4, 0.2f, 2));
    Physics::SyncTransforms();

    const Obstacle found =
        ObstacleHelper::FindObstacle(Vector3::Zero, Vector3::Forward, 4.0f, 4.0f, Physics::AllLayers);
    EXPECT_EQ(found.Type, row.type);
    if (row.tilt == 0.0f)
    {
        EXPECT_NEAR(found.Distance, 2.0f, 1e-3f);
        EXPECT_NEAR(found.WallNormal.z, -1.0f, 1e-3f);
        if (row.ceiling == 0.0f)
        {
            EXPECT_NEAR(found.WallPoint.y, row.height, 1e-3f);
        }
    }
    else
        EXPECT_EQ(found.Distance, 0.0f) << "nothing found at all";
}

INSTANTIATE_TEST_SUITE_P(Blocks, ObstacleHelperTest, testing::ValuesIn(ObstacleCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
