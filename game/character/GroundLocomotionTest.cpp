/*
 * Plays scripted input into a hero standing on the ground and checks charged jumps, refused jumps,
 * the landing report, the pull to the ground and the hold on a slope. Tests write to the feeder's
 * record or alter the scene, step the headless runner, then read the driver and the body. The
 * fixture's hero is settled before a test body starts, and a listener counts his take-offs. Tests
 * that need another place or an untouched jump bar build further heroes in the same scene, metres
 * apart.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/HeroTestKit.h"
#include "game/character/SurfaceSensor.h"
#include "game/economy/StatsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Seconds per step, so 50 steps make one second; the step counts below are chosen from this.
constexpr float Step = 0.02f;

class GroundLocomotionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Subscribed before the settling steps, so an unwanted jump during them would also show in
        // the count.
        hero.driver.JumpEvent.Add([this] { ++jumps; });
        runner.Step(20, Step); // settle on the ground, past the jump's repeat delay
    }

    // Holds the jump control for the steps, then lets go for one step.
    void ChargeAndRelease(int steps)
    {
        hero.feeder.record.jump = true;
        runner.Step(steps, Step);
        hero.feeder.record.jump = false;
        runner.Step(1, Step);
    }

    // Order matters: the hero is built from the runner, so the runner is declared first and
    // destroyed last.
    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround hero{runner};
    int jumps = 0;
};

TEST_F(GroundLocomotionTest, AFullChargeTakesOffAt45AndAHalfAndATapAtLeast10AndAHalf)
{
    ChargeAndRelease(60); // the bar fills in 1 s and stays full
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(hero.driver.jumpPower, 45.5f);
    EXPECT_FALSE(hero.driver.AnimOnGround());
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Jump);
    EXPECT_GT(hero.body.GetVelocity().y, 45.0f);
    EXPECT_FLOAT_EQ(hero.driver.jumpPowerFill, 0.0f);

    // The first hero is in the air by now, so the tap is tried on a fresh one standing 20 m away.
    HeroRig second(runner, Vector3(20, 0, 0));
    runner.Step(10, Step);
    second.feeder.record.jump = true;
    runner.Step(1, Step);
    second.feeder.record.jump = false;
    runner.Step(1, Step);
    EXPECT_GE(second.driver.jumpPower, 10.5f);
    EXPECT_LT(second.driver.jumpPower, 12.0f) << "one step's charge on top of the least power";
}

TEST_F(GroundLocomotionTest, WhileRisingTheGroundUnderTheFeetDoesNotEndTheJump)
{
    hero.driver.surfaceSensor->CheckingRayLenght = 3.0f; // sees the ground well below the feet
    // A single held step gives a weak jump, about 0.2 m of rise per step, which keeps him within
    // the 3 m ray for the checks.
    ChargeAndRelease(1);
    runner.Step(2, Step);
    ASSERT_TRUE(hero.driver.surfaceSensor->AboveGround()) << "the ground is still within the sensor's reach";
    EXPECT_FALSE(hero.driver.AnimOnGround());
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Jump);
}

// One way to block a take-off; arrange runs after the hero has settled and may change either him
// or the scene.
struct RefusalCase
{
    const char* name;
    std::function<void(HeroRig&, HeadlessRunner&)> arrange;
};

// Each row is one reason a release must not take off; the bar then drains at 1.5 a second.
const RefusalCase RefusalCases[] = {
    {"Aiming", [](HeroRig& hero, HeadlessRunner&) { hero.player.GetAttackState().Aim = true; }},
    {"Crouching", [](HeroRig& hero, HeadlessRunner&) { hero.feeder.record.crouch = true; }},
    {"LowCeiling",
     [](HeroRig&, HeadlessRunner& runner) {
         MakeSolid(runner, "Ceiling", Vector3(0, 2.3f, 0), Vector3(4, 0.2f, 4));
     }},
    {"NoStamina", [](HeroRig& hero, HeadlessRunner&) { hero.player.stats->stamina.Current = 1.0f; }},
};

class GroundLocomotionRefusal : public GroundLocomotionTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(GroundLocomotionRefusal, ARefusedReleaseDrainsTheBarInsteadOfJumping)
{
    GetParam().arrange(hero, runner);
    hero.feeder.record.jump = true;
    runner.Step(25, Step);
    const float charged = hero.driver.jumpPowerFill;
    // 25 steps are 0.5 s, half of the one-second fill; the tolerance allows for one step's charge
    // of 0.02.
    ASSERT_NEAR(charged, 0.5f, 0.021f);
    hero.feeder.record.jump = false;
    runner.Step(5, Step);

    EXPECT_EQ(jumps, 0);
    EXPECT_TRUE(hero.driver.AnimOnGround());
    // Five steps drain 0.15, so a bar at 0.5 falls to 0.35. Measuring from the value read earlier
    // allows a much tighter tolerance.
    EXPECT_NEAR(hero.driver.jumpPowerFill, charged - 5 * Step * 1.5f, 1e-4f);
    EXPECT_TRUE(hero.driver.IsJumpCharging()) << "still draining";
    // 20 more steps could drain 0.6, more than is left, so this also shows that the bar stops at
    // zero.
    runner.Step(20, Step);
    EXPECT_FLOAT_EQ(hero.driver.jumpPowerFill, 0.0f);
    EXPECT_FALSE(hero.driver.IsJumpCharging());
}

INSTANTIATE_TEST_SUITE_P(Reasons, GroundLocomotionRefusal, testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundLocomotionTest, TheLandingSeesTheSampledFallVelocityNotTheZeroedOne)
{
    Vector3 reported;
    int landings = 0;
    // The callback refers to locals of this test, so the runner must not be stepped after the body
    // returns.
    hero.driver.OnFallImpactCallback = [&](const Vector3& velocity) {
        reported = velocity;
        ++landings;
    };
    hero.hero.SetActive(false);
    hero.hero.GetTransform().SetPosition(Vector3(0, 6, 0));
    hero.hero.SetActive(true);
    runner.Step(150, Step);
    EXPECT_EQ(landings, 1);
    EXPECT_LT(reported.y, -8.0f) << "a 6 m fall meets the ground at about 10 m/s";
    EXPECT_NEAR(hero.hero.GetTransform().GetPosition().y, 0.0f, 0.05f);
}

// Standing 0.28 m above the ground: the glue pulls him down unless a wall stands right ahead.
TEST_F(GroundLocomotionTest, TheGlueLetsGoNearAWall)
{
    HeroRig nearWall(runner, Vector3(10, 0.28f, 0));
    // The wall is 0.2 m thick, so its near face stands at z = 0.5. Both heroes start at the same
    // height, leaving the wall as the difference between them.
    MakeSolid(runner, "Wall", Vector3(10, 1, 0.6f), Vector3(4, 2, 0.2f), "SimpleStaticObject");
    HeroRig inTheOpen(runner, Vector3(-10, 0.28f, 0));
    runner.Step(10, Step);
    EXPECT_NEAR(nearWall.hero.GetTransform().GetPosition().y, 0.28f, 0.01f);
    EXPECT_LT(inTheOpen.hero.GetTransform().GetPosition().y, 0.22f);
}

TEST_F(GroundLocomotionTest, StandingStillOnASlopeHoldsAndMovingFreesOnlyTheYaw)
{
    GameObject& slope = MakeSolid(runner, "Slope", Vector3(30, 0, 0), Vector3(10, 1, 10));
    slope.GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
    // The tilted top face is about 0.53 m up at its centre (0.5 / cos 20°), so he starts just
    // above it, and the first 30 steps keep that small drop out of the measurement.
    HeroRig onSlope(runner, Vector3(30, 0.6f, 0));
    runner.Step(30, Step);
    const Vector3 settled = onSlope.hero.GetTransform().GetPosition();
    runner.Step(50, Step);
    const Collider& capsule = *onSlope.hero.GetComponent<Collider>();
    EXPECT_EQ(capsule.GetMaterial().name, "HighFriction");
    const Vector3 later = onSlope.hero.GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(settled, later), 0.05f) << "no slide down the slope";

    // The slope tilts about the x axis, so walking right leads across it, neither up nor down.
    onSlope.Walk(Vector3::Right);
    runner.Step(2, Step);
    EXPECT_EQ(capsule.GetMaterial().name, "ZeroFriction");
    const std::uint32_t constraints = onSlope.body.GetConstraints();
    EXPECT_EQ(constraints & FreezeRotationX, FreezeRotationX);
    EXPECT_EQ(constraints & FreezeRotationZ, FreezeRotationZ);
    EXPECT_EQ(constraints & FreezeRotationY, 0u);
}
} // namespace
