#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HeroTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A crate left beside the hero must come to rest: his motor writes his body's settings every step, and a
// real change takes his body out of the world and back, waking whatever lies within a hand's width.
namespace
{
constexpr float Step = 0.02f;
constexpr float FacadeZ = 2.0f;
// From his capsule's side to the crate's: wider than what pairs their bodies in the broadphase (so his
// moving body alone does not keep it awake), narrower than the reach a body leaving the world wakes.
constexpr float Gap = 0.17f;
constexpr float HeroRadius = 0.3f;
constexpr float CrateSize = 0.8f;

struct NeighbourCase
{
    std::string name;
    bool climbing; // hanging still on a tower's face, beside a crate on a shelf; else standing on the street
};

void PrintTo(const NeighbourCase& row, std::ostream* out)
{
    *out << row.name;
}

const NeighbourCase NeighbourCases[] = {
    {"StandingOnTheStreet", false},
    {"HangingOnAWall", true},
};

class HeroRestingNeighbourTest : public testing::TestWithParam<NeighbourCase>
{
protected:
    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround hero{runner, Vector3(0, 0, FacadeZ - 1.0f)};
};

TEST_P(HeroRestingNeighbourTest, ACrateBesideHimFallsAsleepAndStaysAsleep)
{
    const bool climbing = GetParam().climbing;
    MakeSolid(runner, "Tower", Vector3(0, 10, FacadeZ + 2), Vector3(8, 20, 4), "ComplexStaticObject");
    hero.driver.EnableClimbWalls = true;
    const float floor = climbing ? 5.5f : 0.0f;
    if (climbing)
        MakeSolid(runner, "Shelf", Vector3(1.5f, floor - 0.1f, FacadeZ - 0.6f), Vector3(1.6f, 0.2f, 1.2f),
                  "ComplexStaticObject");
    runner.Step(20, Step);
    if (climbing)
    {
        hero.body.SetPosition(Vector3(0, 5.0f, FacadeZ - 1.1f));
        hero.body.SetVelocity(Vector3::Zero);
        runner.Step(30, Step);
        ASSERT_TRUE(hero.driver.IsWallClimbing());
    }
    const Vector3 at = hero.body.GetPosition();
    GameObject& crate = MakeSolid(runner, "Crate",
                                  Vector3(at.x + HeroRadius + Gap + CrateSize * 0.5f, floor + CrateSize * 0.5f, at.z),
                                  Vector3(CrateSize, CrateSize, CrateSize), "SmallDynamic");
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetMass(20.0f);

    runner.Step(150, Step); // settling takes the physics two seconds at rest
    EXPECT_TRUE(body.IsSleeping()) << "he woke it every step";
    int awakeSteps = 0;
    for (int step = 0; step < 100; ++step)
    {
        runner.Step(1, Step);
        awakeSteps += body.IsSleeping() ? 0 : 1;
    }
    EXPECT_EQ(awakeSteps, 0);

    // He is still where the step left him: the same pose, with gravity off as it was.
    EXPECT_EQ(hero.driver.IsWallClimbing(), climbing);
    EXPECT_FALSE(hero.body.GetUseGravity());
    EXPECT_NEAR(Vector3::Distance(hero.body.GetPosition(), at), 0.0f, 0.05f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

INSTANTIATE_TEST_SUITE_P(Poses, HeroRestingNeighbourTest, testing::ValuesIn(NeighbourCases),
                         [](const auto& info) { return info.param.name; });
} // namespace
