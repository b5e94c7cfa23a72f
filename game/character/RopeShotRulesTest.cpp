#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/MoveState.h"
#include "game/character/RopeStageTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using RopeShootState = AnimationController::RopeShootState;

// A crate hanging in the air where the rope sight is, this far along the sight's ray.
Rigidbody& CrateOnTheSight(HeadlessRunner& runner, const Ray& sight, float along)
{
    GameObject& crate =
        MakeSolid(runner, "Crate", sight.origin + sight.direction * along, Vector3(1, 1, 1), "SmallDynamic");
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetMass(20);
    body.SetUseGravity(false);
    return body;
}

// He falls fast past the facade with a crate on the sight before it: gliding, the shot passes the
// crate and takes him to the wall; falling as fast without the glide, it yanks the crate.
struct GlideRow
{
    const char* name;
    bool gliding;
};

class RopeWhileGlidingTest : public RopeStageTest, public testing::WithParamInterface<GlideRow>
{
};

TEST_P(RopeWhileGlidingTest, ADragIsRefusedOnlyWhileGliding)
{
    if (!GetParam().gliding)
        hero.driver.fallToGlideSpeed = 1000.0f; // the same fall, never a glide
    hero.body.SetPosition(Vector3(0, 30, 0));
    hero.body.SetVelocity(Vector3(0, -15, 0));
    runner.Step(3, Step);
    ASSERT_EQ(hero.driver.IsGliding(), GetParam().gliding);
    const Rigidbody& crate = CrateOnTheSight(runner, Sight(), 8.0f);
    Press();
    ASSERT_EQ(hero.driver.IsGliding(), GetParam().gliding);
    if (GetParam().gliding)
    {
        EXPECT_EQ(hero.driver.GetRopeState(), RopeShootState::FlyStarting);
        EXPECT_NEAR(hero.driver.RopeTargetPoint().z, FacadeZ, 0.01f) << "the facade behind the crate";
    }
    else
    {
        EXPECT_EQ(hero.driver.GetRopeState(), RopeShootState::DragStarting);
        EXPECT_LT(Vector3::Distance(hero.driver.RopeTargetPoint(), crate.GetPosition()), 1.0f);
    }
    EXPECT_FLOAT_EQ(stamina->Current, 90.0f) << "one shot's cost";
    EXPECT_EQ(ErrorsOf(log), "");
}

const GlideRow GlideRows[] = {
    {"Gliding", true},
    {"FallingWithoutAGlide", false},
};

INSTANTIATE_TEST_SUITE_P(Falls, RopeWhileGlidingTest, testing::ValuesIn(GlideRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A crate hangs on the sight just behind the facade: on foot the shot takes him to the facade; in
// super flight a wall is no flight target, the shot goes through it and yanks the crate.
struct FlightRow
{
    const char* name;
    bool superFlying;
};

class RopeInSuperFlightTest : public RopeStageTest, public testing::WithParamInterface<FlightRow>
{
};

TEST_P(RopeInSuperFlightTest, AWallIsAFlightTargetOnlyOutOfSuperFlight)
{
    AnimationController& driver = hero.driver;
    driver.UseSuperFly = true;
    driver.UseRopeWhileFlying = true;
    if (GetParam().superFlying)
    {
        hero.body.GetTransform().SetPosition(Vector3(0, 10, 0));
        hero.player.defMoveState = MoveState::Fly;
        runner.Step(1, Step);
        hero.body.SetVelocity(Vector3::Zero);
        runner.Step(30, Step); // hovering, the view settled behind him
    }
    ASSERT_EQ(driver.IsSuperFlying(), GetParam().superFlying);
    const Ray sight = Sight();
    ASSERT_GT(sight.direction.z, 0.5f);
    const float behindTheFacade = (FacadeZ + 6.0f - sight.origin.z) / sight.direction.z;
    const Rigidbody& crate = CrateOnTheSight(runner, sight, behindTheFacade);
    runner.Step(1, Step);
    Press();
    if (GetParam().superFlying)
    {
        EXPECT_EQ(driver.GetRopeState(), RopeShootState::DragStarting) << ErrorsOf(log);
        EXPECT_LT(Vector3::Distance(driver.RopeTargetPoint(), crate.GetPosition()), 1.0f);
        runner.Step(26, Step);
        EXPECT_LT(crate.GetVelocity().z, -2.0f) << "yanked toward him through the wall's line";
    }
    else
    {
        EXPECT_EQ(driver.GetRopeState(), RopeShootState::FlyStarting) << ErrorsOf(log);
        EXPECT_NEAR(driver.RopeTargetPoint().z, FacadeZ, 0.01f);
    }
    EXPECT_EQ(ErrorsOf(log), "");
}

const FlightRow FlightRows[] = {
    {"OnFoot", false},
    {"SuperFlying", true},
};

INSTANTIATE_TEST_SUITE_P(Flights, RopeInSuperFlightTest, testing::ValuesIn(FlightRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Something the shot did not see stands in his flight to the facade. While his own layer is among
// the wall layers the first contact ends the flight: a wall he can climb takes him, an overhang lets
// him go. The game's wall layers leave his out: an overhang in his way holds him against it, still
// flying, until he jumps or lands.
struct ContactRow
{
    const char* name;
    const char* wallsMask; // "Aiming" holds the player's layer beside the buildings'
    bool overhang; // leaning 45 degrees toward him, on a layer no climbing sensor reads; else an upright pane
    enum class End
    {
        Climbing,
        LetGo,
        StillFlying,
    } end;
};

class RopeFlightContactTest : public RopeStageTest, public testing::WithParamInterface<ContactRow>
{
};

TEST_P(RopeFlightContactTest, TheFirstContactEndsTheFlightOnlyForABodyOnAWallLayer)
{
    const ContactRow& row = GetParam();
    hero.driver.WallsLayerMask = row.wallsMask;
    MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
    hero.body.SetPosition(Vector3(0, 10, 0));
    runner.Step(60, Step);
    Press();
    for (int step = 0; step < 30 && hero.driver.GetRopeState() != RopeShootState::Flying; ++step)
        runner.Step(1, Step);
    ASSERT_EQ(hero.driver.GetRopeState(), RopeShootState::Flying);
    const Vector3 from = hero.body.GetPosition();
    // Put up across his way a third of the way along, once the shot has gone.
    const Vector3 pane = from + (hero.driver.RopeTargetPoint() - from) * 0.35f;
    if (row.overhang)
    {
        // Its underside meets his chest; no part of it lies under his feet to stand on.
        Transform& leaning = MakeSolid(runner, "Overhang", pane + Vector3(0, 1.4f, 0), Vector3(12, 8, 0.2f), "Default")
                                 .GetTransform();
        leaning.SetRotation(Quaternion::Euler(-45, 0, 0));
        if (leaning.GetUp().z > 0.0f)
            leaning.SetRotation(Quaternion::Euler(45, 0, 0));
    }
    else
        MakeSolid(runner, "Pane", pane, Vector3(12, 8, 0.2f), "SimpleStaticObject");

    for (int step = 0; step < 25 && hero.driver.GetRopeState() == RopeShootState::Flying &&
                       hero.body.GetPosition().z < pane.z - 0.8f;
         ++step)
        runner.Step(1, Step);
    runner.Step(5, Step);
    switch (row.end)
    {
    case ContactRow::End::Climbing:
        EXPECT_TRUE(hero.driver.IsWallClimbing());
        EXPECT_NEAR(hero.body.GetPosition().z, pane.z - 0.1f - 0.5f, 0.3f) << "on the pane, not the facade";
        EXPECT_FALSE(rope->RopeEnabled());
        break;
    case ContactRow::End::LetGo:
        EXPECT_EQ(hero.driver.GetRopeState(), RopeShootState::Default);
        EXPECT_FALSE(hero.driver.IsWallClimbing());
        EXPECT_FALSE(rope->RopeEnabled());
        EXPECT_LT(hero.body.GetVelocity().y, 0.0f) << "falling";
        break;
    case ContactRow::End::StillFlying:
        EXPECT_EQ(hero.driver.GetRopeState(), RopeShootState::Flying) << "held against the overhang";
        EXPECT_TRUE(rope->RopeEnabled());
        break;
    }
    EXPECT_EQ(ErrorsOf(log), "");
}

const ContactRow ContactRows[] = {
    {"OnAWallLayerAPaneTakesHim", "Aiming", false, ContactRow::End::Climbing},
    {"OnAWallLayerAnOverhangLetsHimGo", "Aiming", true, ContactRow::End::LetGo},
    {"OnTheGamesLayersAnOverhangHoldsHim", "Climbable", true, ContactRow::End::StillFlying},
    {"OnTheGamesLayersAPaneTakesHimToo", "Climbable", false, ContactRow::End::Climbing},
};

INSTANTIATE_TEST_SUITE_P(Contacts, RopeFlightContactTest, testing::ValuesIn(ContactRows),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
