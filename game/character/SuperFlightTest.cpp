#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Human.h"
#include "game/character/MoveState.h"
#include "game/character/SurfaceSensor.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float Step = 0.02f;
constexpr float Altitude = 20.0f;
} // namespace

// The hero with super flight over the test street, his two fly controls on screen; he takes off when
// the player driver's default move state becomes Fly, as the fly control makes it.
class SuperFlightTest : public testing::Test
{
protected:
    SuperFlightTest()
    {
        rig.driver.UseSuperFly = true;
        for (const char* name : {"FlyButtonOnGround", "FlyButtonInFlight"})
            rig.driver.FlyInputs.push_back(&runner.GetScene().CreateGameObject(name));
        rig.driver.StartSuperFlyEvent.Add([this] { ++takeOffs; });
        rig.driver.StopSuperFlyEvent.Add([this] { ++landings; });
        runner.Step(60, Step); // past the first second, within which the controls do not switch
    }

    void TakeOff()
    {
        rig.player.defMoveState = MoveState::Fly;
        runner.Step(1, Step);
    }
    void Land()
    {
        rig.player.ResetMoveState();
        runner.Step(1, Step);
    }
    // Up in the air, hovering still, his look point ahead at his height.
    void TakeOffAloft()
    {
        rig.body.GetTransform().SetPosition(Vector3(0, Altitude, 0));
        rig.feeder.record.lookPos = Vector3(0, Altitude + 1.5f, 50);
        TakeOff();
        rig.body.SetVelocity(Vector3::Zero);
        runner.Step(2, Step);
    }
    void Stick(float x, float y, bool sprint = false)
    {
        rig.feeder.record.inputMove = Vector3(x, y, 0);
        rig.feeder.record.camMove = Vector3(x, 0, y).Normalized();
        rig.feeder.record.sprint = sprint;
    }
    bool ControlsShown() const { return rig.driver.FlyInputs.front()->IsActiveSelf(); }
    CapsuleCollider& Capsule() { return *rig.hero.GetComponent<CapsuleCollider>(); }

    HeadlessRunner runner;
    HeroOnGround rig{runner};
    int takeOffs = 0;
    int landings = 0;
};

TEST_F(SuperFlightTest, TakeOffAndLandingSwitchDragControlsCapsuleAndEvents)
{
    const float drag = rig.body.GetDrag();
    ASSERT_TRUE(ControlsShown());
    TakeOff();
    EXPECT_TRUE(rig.driver.IsSuperFlying());
    EXPECT_FLOAT_EQ(rig.body.GetDrag(), 1.0f);
    EXPECT_FALSE(ControlsShown());
    EXPECT_EQ(takeOffs, 1);
    runner.Step(55, Step);
    EXPECT_TRUE(ControlsShown()) << "back a second after the switch";

    rig.body.GetTransform().SetRotation(Quaternion::Euler(30.0f, 40.0f, 10.0f));
    Land();
    EXPECT_FALSE(rig.driver.IsSuperFlying());
    EXPECT_FLOAT_EQ(rig.body.GetDrag(), drag);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(Capsule().GetDirection(), 1);
    const Vector3 upright = rig.body.GetTransform().GetEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(upright.x, 0.0f), 0.0f, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(upright.y, 40.0f), 0.0f, 1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(upright.z, 0.0f), 0.0f, 0.5f);
}

// A landing within a second of the take-off leaves the controls as the take-off switched them.
TEST_F(SuperFlightTest, TwoSwitchesWithinASecondSwitchTheControlsOnce)
{
    TakeOff();
    runner.Step(10, Step);
    Land();
    EXPECT_FALSE(ControlsShown());
    runner.Step(50, Step);
    EXPECT_TRUE(ControlsShown());
}

// Stick released: no gravity, no thrust; the drag of 1 alone slows him.
TEST_F(SuperFlightTest, WithTheStickReleasedHeHoversAndSlows)
{
    TakeOffAloft();
    rig.body.SetVelocity(Vector3(4, 0, 0));
    runner.Step(1, Step);
    float speed = rig.body.GetVelocity().Magnitude();
    const float height = rig.body.GetPosition().y;
    for (int step = 0; step < 20; ++step)
    {
        runner.Step(1, Step);
        const float now = rig.body.GetVelocity().Magnitude();
        EXPECT_NEAR(now, speed * (1.0f - Step), 1e-3f) << "step " << step;
        speed = now;
    }
    EXPECT_NEAR(rig.body.GetPosition().y, height, 0.01f) << "held aloft";
}

struct CruiseCase
{
    const char* name;
    float x, y;
    bool sprint;
    Vector3 velocity; // the model faces north, his look point straight ahead
};

// Off sprint the stick counts 80 %.
const CruiseCase CruiseCases[] = {
    {"Forward", 0, 1, false, {0, 0, 8}},
    {"Backwards", 0, -1, false, {0, 0, -4}},
    {"Strafe", 1, 0, false, {4, 0, 0}},
    {"Sprint", 0, 1, true, {0, 0, 30}},
};

class SuperFlightCruise : public SuperFlightTest, public testing::WithParamInterface<CruiseCase>
{
};

TEST_P(SuperFlightCruise, FliesAtTheSpeedOfTheWay)
{
    TakeOffAloft();
    const CruiseCase& cruise = GetParam();
    Stick(cruise.x, cruise.y, cruise.sprint);
    runner.Step(1, Step);
    // The pass sets the velocity; the step's drag then takes its share.
    const Vector3 expected = cruise.velocity * (1.0f - Step);
    EXPECT_LT(Vector3::Distance(rig.body.GetVelocity(), expected), 0.05f * cruise.velocity.Magnitude())
        << rig.body.GetVelocity();
    if (cruise.sprint)
    {
        EXPECT_EQ(Capsule().GetDirection(), 2) << "head first";
        EXPECT_EQ(Capsule().GetCenter(), Vector3(0, 0.55f, 0));
    }
    else
        EXPECT_EQ(Capsule().GetDirection(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SuperFlightCruise, testing::ValuesIn(CruiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Near the ground the pitch is held at 5°, for a dive and (read on [0, 360)) for a climb too.
TEST_F(SuperFlightTest, NearTheGroundTheSprintsPitchIsHeldAtFive)
{
    for (float lookPitch : {30.0f, -10.0f})
    {
        rig.body.GetTransform().SetPositionAndRotation(Vector3(0, 0.2f, 0), Quaternion::Identity);
        TakeOff(); // just over the street, which his sensor sees
        const float a = lookPitch * Mathf::Deg2Rad;
        rig.feeder.record.lookPos = Vector3(0, 0.2f, 0) + Vector3(0, -std::sin(a), std::cos(a)) * 50.0f;
        Stick(0, 1, true);
        runner.Step(1, Step);
        EXPECT_NEAR(rig.body.GetTransform().GetEulerAngles().x, 5.0f, 0.1f) << "look pitch " << lookPitch;
        Stick(0, 0);
        Land();
        runner.Step(60, Step);
    }
}

// Along a facade on a static layer: the view's way into it is turned along it, the turn animation
// mirrored, the driver reports walls; leaving it forgets them. A crate is no wall.
TEST_F(SuperFlightTest, IntoAWallHeSlidesAlongIt)
{
    MakeSolid(runner, "Facade", Vector3(0, Altitude, 3.5f), Vector3(40, 20, 1), "SimpleStaticObject");
    TakeOffAloft();
    rig.feeder.record.lookPos = Vector3(50, Altitude, 50); // the model turns north-east, into the facade
    Stick(0, 1);
    bool touched = false;
    for (int step = 0; step < 150 && !touched; ++step)
    {
        runner.Step(1, Step);
        touched = rig.driver.FlyNearWalls();
    }
    ASSERT_TRUE(touched);
    EXPECT_EQ(rig.driver.TurnAnimMult(), -1);
    const Vector3 normal = rig.driver.CollisionNormal();
    EXPECT_LT(normal.z, -0.9f) << "away from the facade";
    for (int step = 0; step < 20; ++step)
    {
        runner.Step(1, Step);
        EXPECT_GE(Vector3::Dot(rig.body.GetVelocity(), normal), -0.01f) << "step " << step;
        EXPECT_LT(rig.body.GetPosition().z, 3.0f) << "never into it";
    }
    EXPECT_GT(rig.body.GetVelocity().x, 3.0f) << "moving along it";

    Stick(0, -1); // backwards, away from it
    runner.Step(30, Step);
    EXPECT_EQ(rig.driver.CollisionNormal(), Vector3::Zero);
    EXPECT_FALSE(rig.driver.FlyNearWalls());
    EXPECT_EQ(rig.driver.TurnAnimMult(), 1);

    rig.driver.ResetCollisionNormal();
    Stick(0, 0);
    runner.Step(1, Step);
    EXPECT_TRUE(rig.driver.FlyNearWalls()) << "reported once";
    runner.Step(1, Step);
    EXPECT_FALSE(rig.driver.FlyNearWalls());
}

TEST_F(SuperFlightTest, ACrateIsNoWall)
{
    TakeOffAloft();
    GameObject& crate = MakeSolid(runner, "Crate", Vector3(0, Altitude + 0.8f, 2.0f), Vector3(1, 1, 1), "BigDynamic");
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    Stick(0, 1);
    bool hit = false;
    for (int step = 0; step < 60; ++step)
    {
        runner.Step(1, Step);
        hit = hit || Vector3::Distance(crate.GetTransform().GetPosition(), Vector3(0, Altitude + 0.8f, 2.0f)) > 0.05f;
        ASSERT_EQ(rig.driver.CollisionNormal(), Vector3::Zero) << "step " << step;
    }
    EXPECT_TRUE(hit) << "he flew into it";
}

// The flight gives back exactly the holds it took at its take-off; another owner's hold (an ability's)
// stays through every row.
struct HoldCase
{
    const char* name;
    bool onAtTakeOff;
    enum Mid
    {
        Nothing,
        SwitchOn,
        SwitchOff,
        ResetThenTakeOffAgain,
    } mid;
    int inFlight, afterMid, afterLanding; // holds of each kind, the other owner's counted
};

const HoldCase HoldCases[] = {
    {"TakeOffAndLanding", true, HoldCase::Nothing, 2, 2, 1},
    {"OnMidFlight", false, HoldCase::SwitchOn, 1, 1, 1},
    {"OffMidFlight", true, HoldCase::SwitchOff, 2, 1, 1},
    {"ResetThenFlyAgain", true, HoldCase::ResetThenTakeOffAgain, 2, 2, 1},
};

class SuperFlightHolds : public SuperFlightTest, public testing::WithParamInterface<HoldCase>
{
};

TEST_P(SuperFlightHolds, TheFlightReleasesExactlyTheHoldsItTook)
{
    const HoldCase& row = GetParam();
    Human& human = rig.player;
    human.SetRDCollInvul(true); // the other owner's
    human.SetRDExpInvul(true);
    rig.driver.SetCollisionInvulStatus(row.onAtTakeOff);
    rig.driver.SetExplosionInvulStatus(row.onAtTakeOff);
    TakeOff();
    EXPECT_EQ(human.RDCollInvulHolds(), row.inFlight);
    EXPECT_EQ(human.RDExpInvulHolds(), row.inFlight);
    switch (row.mid)
    {
    case HoldCase::Nothing:
        break;
    case HoldCase::SwitchOn:
    case HoldCase::SwitchOff:
        rig.driver.SetCollisionInvulStatus(row.mid == HoldCase::SwitchOn);
        rig.driver.SetExplosionInvulStatus(row.mid == HoldCase::SwitchOn);
        break;
    case HoldCase::ResetThenTakeOffAgain:
        // Reset's own step finds him still flying by the player driver and takes off again: what the
        // first flight held is given back first, or a death in flight would leave him immune for good.
        rig.driver.Reset();
        ASSERT_TRUE(rig.driver.IsSuperFlying());
        EXPECT_EQ(human.RDCollInvulHolds(), 2);
        break;
    }
    runner.Step(1, Step);
    EXPECT_EQ(human.RDCollInvulHolds(), row.afterMid);
    EXPECT_EQ(human.RDExpInvulHolds(), row.afterMid);
    Land();
    EXPECT_EQ(human.RDCollInvulHolds(), row.afterLanding);
    EXPECT_EQ(human.RDExpInvulHolds(), row.afterLanding);
}

INSTANTIATE_TEST_SUITE_P(Rows, SuperFlightHolds, testing::ValuesIn(HoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase
{
    const char* name;
    int level; // the stored upgrade level of the flight's speed
    float cruise, backwards, strafe, sprint;
};

// The shipped table: level 0 is × 1, level 5 × 1.5.
const SpeedCase SpeedCases[] = {
    {"NoUpgrade", 0, 10, 5, 5, 30},
    {"FullUpgrade", 5, 15, 7.5f, 7.5f, 45},
};

class SuperFlightSpeeds : public SuperFlightTest, public testing::WithParamInterface<SpeedCase>
{
};

// The upgraded stat sets the speeds the flight uses, and he flies at them.
TEST_P(SuperFlightSpeeds, TheStatSetsTheSpeedsHeFliesAt)
{
    const SpeedCase& row = GetParam();
    TestProfileStore store{"super-flight-speeds"};
    StatsManager::SaveStat(StatsList::SuperFlySpeedMult, row.level);
    rig.player.UpdateStats(false);
    EXPECT_FLOAT_EQ(rig.driver.SuperFlySpeed, row.cruise);
    EXPECT_FLOAT_EQ(rig.driver.SuperFlyBackwardsSpeed, row.backwards);
    EXPECT_FLOAT_EQ(rig.driver.SuperFlyStrafeSpeed, row.strafe);
    EXPECT_FLOAT_EQ(rig.driver.SuperFlySprintSpeed, row.sprint);

    TakeOffAloft();
    const struct
    {
        float x, y;
        bool sprint;
        float speed;
    } ways[] = {{0, 1, false, 0.8f * row.cruise}, {0, -1, false, 0.8f * row.backwards},
                {1, 0, false, 0.8f * row.strafe}, {0, 1, true, row.sprint}};
    for (const auto& way : ways)
    {
        Stick(way.x, way.y, way.sprint);
        runner.Step(1, Step);
        EXPECT_NEAR(rig.body.GetVelocity().Magnitude(), way.speed * (1.0f - Step), 0.03f * way.speed)
            << way.x << ", " << way.y << (way.sprint ? " sprinting" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SuperFlightSpeeds, testing::ValuesIn(SpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hovering in a pool, he rises toward its surface by twice the step's share of the gap each step,
// and stops rising once his sensor is out of it.
TEST_F(SuperFlightTest, InWaterHeRisesTowardTheSurface)
{
    constexpr float Surface = 10.0f;
    GameObject& pool = MakeSolid(runner, "Pool", Vector3(0, Surface, 0), Vector3(20, 12, 20), "Water");
    BoxCollider& volume = *pool.GetComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetCenter(Vector3(0, -6, 0)); // its origin on the surface
    rig.body.GetTransform().SetPosition(Vector3(0, 4, 0));
    runner.Step(2, Step);
    TakeOff();
    rig.body.SetVelocity(Vector3::Zero);
    runner.Step(1, Step);
    ASSERT_TRUE(rig.driver.surfaceSensor->InWater());

    float height = rig.body.GetPosition().y;
    int rising = 0;
    // The pools his sensor overlaps now are what the next step's pass reads as "in water".
    for (; rising < 200 && rig.driver.surfaceSensor->WaterTriggersCount() > 0; ++rising)
    {
        runner.Step(1, Step);
        const float now = rig.body.GetPosition().y;
        EXPECT_NEAR(now - height, (Surface - height) * 2.0f * Step, 2e-3f) << "step " << rising;
        height = now;
    }
    EXPECT_GT(rising, 10);
    runner.Step(50, Step);
    EXPECT_LT(rig.body.GetPosition().y, Surface) << "out of the pool he hovers where he rose to";
    EXPECT_FLOAT_EQ(rig.body.GetPosition().y, height);
}
