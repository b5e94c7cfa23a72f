#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Rope.h"
#include "game/economy/StatsManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float Step = 0.02f;

TEST(RopeReachTest, TheHorizontalReachIsTheSameAtAnyElevationAndStraightUpIsEndless)
{
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
    (void)pools;
    HeroRig hero(runner, Vector3::Zero);
    struct Row
    {
        float elevation; // degrees
        float reach;
    };
    for (const Row row : {Row{0, 100}, Row{60, 200}, Row{-60, 200}})
    {
        const float radians = row.elevation * Mathf::Deg2Rad;
        const Vector3 direction(0, std::sin(radians), std::cos(radians));
        EXPECT_NEAR(hero.driver.RopeRange(direction), row.reach, 0.01f) << row.elevation;
    }
    EXPECT_EQ(hero.driver.RopeRange(Vector3::Up), Physics::Infinity);
    EXPECT_EQ(hero.driver.RopeRange(Vector3(0, 1.0000001f, 0)), Physics::Infinity) << "a direction a hair long";

    struct Pull
    {
        float distance, scale;
    };
    for (const Pull pull : {Pull{50, 24}, Pull{10, 8}, Pull{100, -1}})
        EXPECT_FLOAT_EQ(AnimationController::ForceScale(pull.distance), pull.scale) << pull.distance;
}

// The hero on a street facing a tall climbable facade 20 m ahead, with the game's camera behind him.
class RopeStageTest : public testing::Test
{
protected:
    static constexpr float FacadeZ = 20.0f;

    void SetUp() override
    {
        MakeSolid(runner, "Facade", Vector3(0, 20, FacadeZ + 2), Vector3(40, 40, 4), "ComplexStaticObject");
        AnimationController& driver = hero.driver;
        driver.EnableClimbWalls = true;
        driver.useRope = true;
        driver.WallsLayerMask = "Climbable";
        driver.DragLayerMask = "Dynamic";
        driver.DoNotShootThroughThisLayerMask = "RopeBlocking";
        driver.StaminaCost = 10.0f;
        GameObject& line = runner.GetScene().CreateGameObject("Rope");
        line.AddComponent<LineRenderer>();
        rope = &line.AddComponent<RopeNamespace::Rope>();
        driver.rope = rope;
        rig.manager->SetCameraTarget(&hero.hero.GetTransform());
        rig.Start();
        runner.Step(60, Step); // settled, the view behind him
        stamina = &hero.player.stats->stamina;
        stamina->Setup(100, 100);
    }

    void Press()
    {
        hero.feeder.record.shootRope = true;
        runner.Step(1, Step);
        hero.feeder.record.shootRope = false;
    }

    HeadlessRunner runner;
    LogCapture log;
    CameraRig rig{runner};
    HeroOnGround hero{runner};
    RopeNamespace::Rope* rope = nullptr;
    CharacterStat* stamina = nullptr;
};

TEST_F(RopeStageTest, AShotAtTheFacadeTakesHimOffAfterAPauseAndSticksHimToItBelowTheAimedPoint)
{
    // From a 10 m terrace 10 m short of the facade, so the sight meets it well above the street.
    MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
    hero.body.SetPosition(Vector3(0, 10, 0));
    runner.Step(60, Step);
    const float shotAt = Time::CurrentTime();
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::FlyStarting) << ErrorsOf(log);
    EXPECT_TRUE(rope->RopeEnabled());
    const Vector3 aimed = hero.driver.RopeTargetPoint() + Vector3(0, 1, 0);
    EXPECT_NEAR(aimed.z, FacadeZ, 0.01f);

    while (hero.driver.GetRopeState() == AnimationController::RopeShootState::FlyStarting &&
           Time::CurrentTime() < shotAt + 1.0f)
        runner.Step(1, Step);
    EXPECT_NEAR(Time::CurrentTime() - shotAt, 0.4f, 0.05f);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Flying);
    EXPECT_EQ(rig.manager->GetCurrentCameraMode()->GetType(), CameraMode::Type::Fly);

    for (int step = 0; step < 250 && !hero.driver.IsWallClimbing(); ++step)
        runner.Step(1, Step);
    ASSERT_TRUE(hero.driver.IsWallClimbing());
    EXPECT_FALSE(hero.driver.IsRopeFlying());
    EXPECT_FALSE(rope->RopeEnabled());
    runner.Step(10, Step);
    EXPECT_TRUE(hero.driver.IsWallClimbing()) << "the wall is held";
    EXPECT_NEAR(hero.body.GetPosition().z, FacadeZ - 0.5f, 0.6f);
    EXPECT_NEAR(hero.body.GetPosition().y, aimed.y - 1.0f, 0.6f);
    EXPECT_GT(hero.hero.GetTransform().GetForward().z, 0.95f) << "facing the wall";
    EXPECT_FLOAT_EQ(stamina->Current, 100.0f - 10.0f - hero.player.StaminaPerJump) << "the shot and its leap";
    EXPECT_NE(rig.manager->GetCurrentCameraMode()->GetType(), CameraMode::Type::Fly);
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(RopeStageTest, AMissOrABlockerFirstSpendsNothingAndStartsTheCooldown)
{
    // A terrain bank between him and the facade stops the shot.
    MakeSolid(runner, "Bank", Vector3(0, 2, 10), Vector3(40, 30, 1), "Terrain");
    runner.Step(1, Step);
    Press();
    EXPECT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Default);
    EXPECT_FALSE(hero.driver.IsRopeFlying());
    EXPECT_TRUE(rope->RopeEnabled()) << "the failing rope flies out";
    EXPECT_TRUE(rope->FailShoot());
    EXPECT_FLOAT_EQ(stamina->Current, 100.0f);
    runner.Step(30, Step);
    EXPECT_FALSE(rope->RopeEnabled()) << "and falls back within half a second";

    // Within the second's cool-down a press does nothing, after it the next shot goes.
    runner.Step(10, Step);
    Press();
    EXPECT_FALSE(rope->RopeEnabled());
    runner.Step(15, Step);
    Press();
    EXPECT_TRUE(rope->RopeEnabled());
}

TEST_F(RopeStageTest, ALooseBoxIsYankedTowardHimAfterHalfASecond)
{
    GameObject& box = MakeSolid(runner, "Crate", Vector3(0, 1.5f, 10), Vector3(2, 3, 1), "SmallDynamic");
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetMass(20);
    runner.Step(2, Step);
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::DragStarting);
    EXPECT_FLOAT_EQ(stamina->Current, 90.0f);
    runner.Step(20, Step);
    EXPECT_NEAR(body.GetVelocity().Magnitude(), 0.0f, 0.5f) << "not before the yank's delay";
    runner.Step(6, Step);
    EXPECT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Default);
    EXPECT_LT(body.GetVelocity().z, -3.0f) << "pulled toward him";
    EXPECT_GT(body.GetVelocity().y, 2.0f) << "and up";
}
TEST_F(RopeStageTest, AResurrectionMidFlightHidesTheRopeAndEndsAnyVault)
{
    MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
    hero.body.SetPosition(Vector3(0, 10, 0));
    runner.Step(60, Step);
    Press();
    runner.Step(25, Step);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Flying);
    ASSERT_TRUE(rope->RopeEnabled());
    hero.driver.ClimbStart(); // as a vault's clip would have it when he died
    hero.player.Resurrect();
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_TRUE(hero.hero.GetComponent<CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(hero.driver.IsWallClimbing());
}
TEST_F(RopeStageTest, HiddenControlsComeBackOneAtATimeOnceStaminaAllowsAndTakeNoPressWhileHidden)
{
    constexpr float Tick = 1.0f / 64.0f; // exact in binary: the counter's steps add up without drift
    runner.SetFixedDeltaTime(Tick);
    GameObject& onGround = runner.GetScene().CreateGameObject("ShootRope");
    GameObject& inFlight = runner.GetScene().CreateGameObject("FlyShootRope");
    hero.driver.ShootRopeButtons = {Ref<GameObject>(&onGround), Ref<GameObject>(&inFlight)};
    stamina->Setup(5, 100);
    runner.Step(1, Tick);
    EXPECT_FALSE(onGround.IsActiveSelf() || inFlight.IsActiveSelf()) << "below the cost both hide";
    hero.feeder.record.shootRope = true;
    runner.Step(2, Tick);
    hero.feeder.record.shootRope = false;
    EXPECT_FALSE(rope->RopeEnabled()) << "a key press counts only while a control is shown";

    // One shared counter, grown once per hidden control looked at: with two hidden, the first shows
    // on the 33rd look, in the 17th step; the second 32 steps after.
    stamina->Setup(100, 100);
    int steps = 0;
    while (!onGround.IsActiveSelf() && steps < 100)
    {
        runner.Step(1, Tick);
        ++steps;
    }
    EXPECT_EQ(steps, 17);
    EXPECT_FALSE(inFlight.IsActiveSelf());
    steps = 0;
    while (!inFlight.IsActiveSelf() && steps < 100)
    {
        runner.Step(1, Tick);
        ++steps;
    }
    EXPECT_EQ(steps, 32);
    Press();
    EXPECT_TRUE(rope->RopeEnabled());
}
} // namespace
