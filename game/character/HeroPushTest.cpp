/*
 * Walks or runs the hero into an obstacle for two seconds and measures how far it was shifted.
 * Each row of the table names an obstacle, a pace and the range the shift must fall in; the
 * fixture places the obstacle on the test street, and one test body serves all rows.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HeroTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// At this step 20 steps make 0.4 s and 100 steps make the 2 s of leaning.
constexpr float Step = 0.02f;

// What stands across the hero's way 2.5 m ahead of him.
enum class Obstacle
{
    ParkedCar, // the game's car, parked on its substrate, its side toward him
    Crate,     // a 20 kg crate a man can shove along the street
};

struct PushCase
{
    std::string name;
    Obstacle obstacle;
    bool sprint;
    float leastMoved; // m in the 2 s he leans on it
    float mostMoved;
};

// GoogleTest finds this by its parameter type and prints the row's name in messages instead of raw
// bytes.
void PrintTo(const PushCase& row, std::ostream* out)
{
    *out << row.name;
}

const PushCase PushCases[] = {
    {"WalkingIntoAParkedCarLeavesItWhereItStands", Obstacle::ParkedCar, false, 0.0f, 0.03f},
    {"RunningIntoAParkedCarLeavesItWhereItStands", Obstacle::ParkedCar, true, 0.0f, 0.03f},
    {"WalkingIntoALightCrateShovesItAlong", Obstacle::Crate, false, 1.0f, 100.0f},
};

class HeroPushTest : public testing::TestWithParam<PushCase>
{
public:
    GameObject& Place(Obstacle obstacle)
    {
        if (obstacle == Obstacle::ParkedCar)
            return street.pools.GetFromPool(Templates::Find("Car")->GetRoot(), Vector3(0, 0, 2.5f),
                                            Quaternion::Euler(0, 90, 0));
        // Its centre lies at half its height, 0.4 m, so it starts resting on the street, whose top
        // is at 0.
        GameObject& crate =
            MakeSolid(runner, "Crate", Vector3(0, 0.4f, 2.0f), Vector3(0.8f, 0.8f, 0.8f), "SmallDynamic");
        crate.AddComponent<Rigidbody>().SetMass(20.0f);
        return crate;
    }

    // The order matters: the street is built from the runner, and the log must already be
    // listening when the street and hero are made.
    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround street{runner};
};

TEST_P(HeroPushTest, LeaningOnItForTwoSeconds)
{
    const PushCase& row = GetParam();
    GameObject& thing = Place(row.obstacle);
    runner.Step(20, Step); // settled on the street
    // Taken after settling, so a shift while coming to rest is not counted as a push.
    const Vector3 start = thing.GetTransform().GetPosition();

    // Sets the record once; the feeder hands it to the driver again on every physics step.
    street.Walk(Vector3::Forward, row.sprint);
    runner.Step(100, Step);

    Vector3 moved = thing.GetTransform().GetPosition() - start;
    moved.y = 0.0f;
    EXPECT_GE(moved.Magnitude(), row.leastMoved) << moved;
    EXPECT_LE(moved.Magnitude(), row.mostMoved) << moved;
    // Without this the parked car rows would also pass if he never left his start at 0.
    EXPECT_GT(street.hero.GetTransform().GetPosition().z, 0.8f) << "he walked up to it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, HeroPushTest, testing::ValuesIn(PushCases),
                         [](const testing::TestParamInfo<PushCase>& info) { return info.param.name; });
} // namespace
