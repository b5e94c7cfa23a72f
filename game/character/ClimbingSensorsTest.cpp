/*
 * Exercises the wall sensors against simple solids in a headless scene. The fixture builds the
 * solids and a body carrying the sensors, StandAt moves the body between wall, ledge and empty
 * street, and Check advances one step before taking a reading. State carries over from one reading
 * to the next, so the number and order of checks matter.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/ClimbingSensors.h"
#include "game/character/HeroTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Step = 0.02f;

// A sensor pair facing +z toward a facade 1 m ahead and a low ledge 1 m ahead further along x.
class ClimbingSensorsTest : public testing::Test
{
protected:
    ClimbingSensorsTest()
    {
        // The facade is 1 m deep around z 1.5, so its face is at z 1. The rays start at z 0.15 and
        // reach 1.15 with the default length, a margin of 0.15 m.
        MakeSolid(runner, "Facade", Vector3(0, 5, 1.5f), Vector3(4, 10, 1), "ComplexStaticObject");
        // The ledge spans y 0 to 1, between the lower point at 0.45 and the upper at 1.55, so only
        // the bottom ray meets it.
        MakeSolid(runner, "Ledge", Vector3(10, 0.5f, 1.5f), Vector3(4, 1, 1), "SimpleStaticObject");
        MakeSolid(runner, "Hill", Vector3(-10, 5, 1.5f), Vector3(4, 10, 1), "Terrain");
        GameObject& body = runner.GetScene().CreateGameObject("Body");
        GameObject& holder = runner.GetScene().CreateGameObject("ClimbingSensors");
        holder.GetTransform().SetParent(&body.GetTransform());
        top = &AddPoint(holder, "TopPoint", Vector3(0, 1.55f, 0.15f));
        bottom = &AddPoint(holder, "BottomPoint", Vector3(0, 0.45f, 0.15f));
        sensors = &holder.AddComponent<ClimbingSensors>();
        sensors->TopPoint = top;
        sensors->BottomPoint = bottom;
        bodyTransform = &body.GetTransform();
        runner.Step(1, Step);
    }

    Transform& AddPoint(GameObject& holder, const char* name, const Vector3& local)
    {
        Transform& point = runner.GetScene().CreateGameObject(name).GetTransform();
        point.SetParent(&holder.GetTransform());
        point.SetLocalPosition(local);
        return point;
    }

    void StandAt(float x, float y = 0.0f) { bodyTransform->SetPosition(Vector3(x, y, 0)); }

    // One reading a physics step later, the rhythm the driver checks in.
    ClimbingSensors::Reading Check()
    {
        runner.Step(1, Step);
        return sensors->CheckWall();
    }

    HeadlessRunner runner;
    LogCapture log;
    ClimbingSensors* sensors = nullptr;
    Transform* top = nullptr;
    Transform* bottom = nullptr;
    Transform* bodyTransform = nullptr;
};

TEST_F(ClimbingSensorsTest, BothRaysMeanAWallTheBottomAloneAnEdgeAndTerrainIsNoWall)
{
    struct Row
    {
        const char* what;
        float x, y;
        bool hasWall, climbToTop;
    };
    // In the last row both rays start above the facade's top at y 10.
    const Row rows[] = {
        {"the facade", 0, 0, true, false},
        {"the ledge's top between the points", 10, 0, false, true},
        {"the open street", 20, 0, false, false},
        {"a terrain hillside", -10, 0, false, false},
        {"above the facade's roof", 0, 12, false, false},
    };
    for (const Row& row : rows)
    {
        StandAt(row.x, row.y);
        // Thirty steps of 0.02 s make 0.6 s, more than the 0.5 s memory; without the wait the
        // facade's hit would be bridged into the ledge row.
        runner.Step(30, Step); // past the memory of the last row
        const ClimbingSensors::Reading reading = Check();
        EXPECT_EQ(reading.hasWall, row.hasWall) << row.what;
        EXPECT_EQ(reading.shouldClimbToTop, row.climbToTop) << row.what;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ClimbingSensorsTest, TenMissesAreBridgedTheEleventhDropsAndTheStepsAddUpOverAClimb)
{
    StandAt(0);
    ASSERT_TRUE(Check().hasWall);
    StandAt(20);
    for (int miss = 1; miss <= 6; ++miss)
        ASSERT_TRUE(Check().hasWall) << "miss " << miss;
    EXPECT_EQ(sensors->Timer(), 6);

    // Found again: the counter is not given back.
    StandAt(0);
    ASSERT_TRUE(Check().hasWall);
    EXPECT_EQ(sensors->Timer(), 6);
    StandAt(20);
    // Six of the ten bridged misses are spent, so four remain here.
    for (int miss = 7; miss <= 10; ++miss)
        ASSERT_TRUE(Check().hasWall) << "miss " << miss;
    EXPECT_FALSE(Check().hasWall) << "the eleventh miss of the climb";
    EXPECT_EQ(sensors->Timer(), 0);
    // prevHasWall is now false, so this miss is not counted and timer stays at 0.
    EXPECT_FALSE(Check().hasWall) << "a dropped wall is no longer bridged";

    // A fresh climb gets all ten again.
    StandAt(0);
    ASSERT_TRUE(Check().hasWall);
    StandAt(20);
    for (int miss = 1; miss <= 10; ++miss)
        ASSERT_TRUE(Check().hasWall) << "second climb, miss " << miss;
    EXPECT_FALSE(Check().hasWall);
}

TEST_F(ClimbingSensorsTest, AReadingOlderThanHalfASecondIsForgotten)
{
    StandAt(0);
    ASSERT_TRUE(Check().hasWall);
    StandAt(20);
    runner.Step(30, Step); // 0.6 s without a check
    // The forgotten wall leaves nothing to bridge, so the very first miss reports no wall and
    // timer stays at 0.
    EXPECT_FALSE(sensors->CheckWall().hasWall);
    EXPECT_EQ(sensors->Timer(), 0);
}

TEST_F(ClimbingSensorsTest, AfterAJumpOffTheSensorsSeeNothingForASecondAndForgetTheWall)
{
    StandAt(0);
    ASSERT_TRUE(Check().hasWall);
    const float checkedAt = sensors->LastCheckTime();
    sensors->DisableSensorsForJumpOffTheWall();
    // 45 steps take 0.9 s and stay within the 1 s of disableTime.
    for (int step = 0; step < 45; ++step)
    {
        const ClimbingSensors::Reading reading = Check();
        ASSERT_FALSE(reading.hasWall || reading.shouldClimbToTop) << "step " << step;
        ASSERT_FALSE(sensors->PrevHasWall());
    }
    EXPECT_EQ(sensors->LastCheckTime(), checkedAt) << "a disabled check is no check";
    // Ten more steps bring the time since the jump to 1.1 s, past the delayed EnableSensors.
    runner.Step(10, Step);
    EXPECT_FALSE(sensors->IsDisabled());
    EXPECT_TRUE(Check().hasWall);
}

TEST_F(ClimbingSensorsTest, AMissingPointFindsNoWallAndSaysSoOnce)
{
    sensors->TopPoint = Ref<Transform>();
    StandAt(0);
    for (int step = 0; step < 3; ++step)
        EXPECT_FALSE(Check().hasWall);
    // Three checks meet the missing point, but missingPointReported lets only the first one log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
} // namespace
