/*
 * Plays the rope through a headless runner, from the press to the state it leaves behind: a flight
 * to the facade, a yank of something loose, or a miss. Apart from the reach arithmetic, the tests
 * run on the RopeStageTest fixture, whose hero, camera rig, rope, stamina and log they share. They
 * put a target or an obstacle in place, step until bodies and view settle, press, then step past
 * the delay before reading the outcome. That order matters, because the shot goes where the view
 * points at the press, while the take-off and the yank follow twenty-odd steps later. The
 * parameterised fixtures run one such sequence over rows that differ in the thing being shot at.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/FactionsManager.h"
#include "game/character/Human.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Rope.h"
#include "game/character/RopeStageTestKit.h"
#include "game/economy/StatsManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollWakeUper.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace
{
// Seconds per step, so the step counts below are durations: 50 steps make a second, and Step(30,
// Step) waits 0.6 s. Changing it shifts the waits against the rope's delays and cool-down, which
// are in seconds.
constexpr float Step = 0.02f;

// The expected range along a direction is the horizontal reach divided by the cosine of the
// elevation. The vertical case has no horizontal part to limit it, hence infinity.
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
    // At 60 degrees the cosine is 0.5, so 100 m across the ground takes 200 m of rope. Looking
    // down by the same angle must give the same, so the sign of the elevation may not matter.
    for (const Row row : {Row{0, 100}, Row{60, 200}, Row{-60, 200}})
    {
        const float radians = row.elevation * Mathf::Deg2Rad;
        const Vector3 direction(0, std::sin(radians), std::cos(radians));
        EXPECT_NEAR(hero.driver.RopeRange(direction), row.reach, 0.01f) << row.elevation;
    }
    EXPECT_EQ(hero.driver.RopeRange(Vector3::Up), Physics::Infinity);
    // Rounding can leave a unit vector slightly too long. Here 1 - y * y comes out just below
    // zero, where a square root would give NaN, so the range must still answer infinity.
    EXPECT_EQ(hero.driver.RopeRange(Vector3(0, 1.0000001f, 0)), Physics::Infinity) << "a direction a hair long";

    struct Pull
    {
        float distance, scale;
    };
    // The scale is not one straight line over distance. From 10 to 50 it grows by 0.4 a metre (8
    // to 24), which would make 44 at 100, yet -1 is expected there.
    for (const Pull pull : {Pull{50, 24}, Pull{10, 8}, Pull{100, -1}})
        EXPECT_FLOAT_EQ(AnimationController::ForceScale(pull.distance), pull.scale) << pull.distance;
}

TEST_F(RopeStageTest, AShotAtTheFacadeTakesHimOffAfterAPauseAndSticksHimToItBelowTheAimedPoint)
{
    // From a 10 m terrace 10 m short of the facade, so the sight meets it well above the street.
    MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
    hero.body.SetPosition(Vector3(0, 10, 0));
    // 1.2 s for him to come to rest on the terrace and for the view to follow him up, since the
    // sight is taken from the view at the press.
    runner.Step(60, Step);
    const float shotAt = Time::CurrentTime();
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::FlyStarting) << ErrorsOf(log);
    EXPECT_TRUE(rope->RopeEnabled());
    // The rope's target point lies a metre under the point aimed at. Adding it back gives the
    // aimed height, which the landing check further down compares with his body.
    const Vector3 aimed = hero.driver.RopeTargetPoint() + Vector3(0, 1, 0);
    EXPECT_NEAR(aimed.z, FacadeZ, 0.01f);

    // Stepping one at a time measures the pause to within a step. The one-second limit keeps a
    // take-off that never comes from hanging the test; the state check after it then fails.
    while (hero.driver.GetRopeState() == AnimationController::RopeShootState::FlyStarting &&
           Time::CurrentTime() < shotAt + 1.0f)
        runner.Step(1, Step);
    EXPECT_NEAR(Time::CurrentTime() - shotAt, 0.4f, 0.05f);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Flying);
    EXPECT_EQ(rig.manager->GetCurrentCameraMode()->GetType(), CameraMode::Type::Fly);

    // Up to 5 s of flight; the loop stops on the very step he takes hold of the wall.
    for (int step = 0; step < 250 && !hero.driver.IsWallClimbing(); ++step)
        runner.Step(1, Step);
    ASSERT_TRUE(hero.driver.IsWallClimbing());
    EXPECT_FALSE(hero.driver.IsRopeFlying());
    EXPECT_FALSE(rope->RopeEnabled());
    // The grip must last beyond the step of contact, so ten more steps pass before position,
    // facing and stamina are read.
    runner.Step(10, Step);
    EXPECT_TRUE(hero.driver.IsWallClimbing()) << "the wall is held";
    EXPECT_NEAR(hero.body.GetPosition().z, FacadeZ - 0.5f, 0.6f);
    EXPECT_NEAR(hero.body.GetPosition().y, aimed.y - 1.0f, 0.6f);
    EXPECT_GT(hero.hero.GetTransform().GetForward().z, 0.95f) << "facing the wall";
    // Two separate costs: 10 for the shot, and one ordinary jump's stamina for the leap at
    // take-off.
    EXPECT_FLOAT_EQ(stamina->Current, 100.0f - 10.0f - hero.player.StaminaPerJump) << "the shot and its leap";
    EXPECT_NE(rig.manager->GetCurrentCameraMode()->GetType(), CameraMode::Type::Fly);
    EXPECT_EQ(ErrorsOf(log), "");
}

// The bank's near face is at z 9.5 and it reaches up to y 17 (centre 2, half height 15), across 20
// m to either side, so the sight meets it before the facade.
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
    // The cost is charged for a shot that found a target, so a failed one leaves the bar full.
    EXPECT_FLOAT_EQ(stamina->Current, 100.0f);
    runner.Step(30, Step);
    EXPECT_FALSE(rope->RopeEnabled()) << "and falls back within half a second";

    // Within the second's cool-down a press does nothing, after it the next shot goes.
    runner.Step(10, Step);
    // About 0.8 s after the first press (30 + 10 steps), so still inside the cool-down. The 15
    // steps that follow bring it to about 1.1 s, when the next press must count.
    Press();
    EXPECT_FALSE(rope->RopeEnabled());
    runner.Step(15, Step);
    Press();
    EXPECT_TRUE(rope->RopeEnabled());
}

// Brackets the yank's delay from both sides: after 20 steps (0.4 s) the crate must still be at
// rest, after 26 (0.52 s) it must be moving and the rope state back to default.
TEST_F(RopeStageTest, ALooseBoxIsYankedTowardHimAfterHalfASecond)
{
    // Three metres tall with its centre at 1.5, the crate starts with its underside on the street
    // and has no fall of its own to disturb the speed checks.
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
    // Half a second, past the 0.4 s pause before take-off, so he is in the air when he is
    // resurrected.
    runner.Step(25, Step);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Flying);
    ASSERT_TRUE(rope->RopeEnabled());
    hero.driver.ClimbStart(); // as a vault's clip would have it when he died
    hero.player.Resurrect();
    // Nothing is stepped between Resurrect and these checks: the rope, the capsule and the
    // climbing state must be put right within the call itself.
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_TRUE(hero.hero.GetComponent<CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(hero.driver.IsWallClimbing());
}
TEST_F(RopeStageTest, HiddenControlsComeBackOneAtATimeOnceStaminaAllowsAndTakeNoPressWhileHidden)
{
    constexpr float Tick = 1.0f / 64.0f; // exact in binary: the counter's steps add up without drift
    // The fixed step is set to the same length as the frame step passed to the runner, so one Step
    // call advances both by exactly 1/64 s.
    runner.SetFixedDeltaTime(Tick);
    GameObject& onGround = runner.GetScene().CreateGameObject("ShootRope");
    GameObject& inFlight = runner.GetScene().CreateGameObject("FlyShootRope");
    hero.driver.ShootRopeButtons = {Ref<GameObject>(&onGround), Ref<GameObject>(&inFlight)};
    // Five is below the shot's cost of 10, so neither control may be offered.
    stamina->Setup(5, 100);
    runner.Step(1, Tick);
    EXPECT_FALSE(onGround.IsActiveSelf() || inFlight.IsActiveSelf()) << "below the cost both hide";
    // The key is set straight in the input record and held for two steps, so the press is there to
    // be read while both controls are hidden.
    hero.feeder.record.shootRope = true;
    runner.Step(2, Tick);
    hero.feeder.record.shootRope = false;
    EXPECT_FALSE(rope->RopeEnabled()) << "a key press counts only while a control is shown";

    // One shared counter, grown once per hidden control looked at: with two hidden, the first shows
    // on the 33rd look, in the 17th step; the second 32 steps after.
    stamina->Setup(100, 100);
    int steps = 0;
    // The limit of 100 steps turns a control that never shows into a wrong count, not an endless
    // loop.
    while (!onGround.IsActiveSelf() && steps < 100)
    {
        runner.Step(1, Tick);
        ++steps;
    }
    // Two looks a step make 32 after 16 steps, exactly half a second's worth, and the 33rd is the
    // first look of step 17. The counter's limit therefore has to be passed, not just met.
    EXPECT_EQ(steps, 17);
    EXPECT_FALSE(inFlight.IsActiveSelf());
    steps = 0;
    while (!inFlight.IsActiveSelf() && steps < 100)
    {
        runner.Step(1, Tick);
        ++steps;
    }
    // The count starts over when the first control shows, and the second control is looked at
    // later in that same step, which already makes one. At one look a step, 32 more steps reach
    // 33.
    EXPECT_EQ(steps, 32);
    Press();
    EXPECT_TRUE(rope->RopeEnabled());
}
// Runs the three endings one after another on the same hero, so each round first has to undo what
// the last one left.
TEST_F(RopeStageTest, AFlightEndsOnJumpOrLandingAndAPressAfterTheCooldownShootsAgainFromTheAir)
{
    MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
    hero.driver.cooldownTime = 0.5f; // so a second press falls within the flight
    enum class End
    {
        Jump,
        Landing,
        Reshot
    };
    for (const End end : {End::Jump, End::Landing, End::Reshot})
    {
        hero.body.SetPosition(Vector3(0, 10, 0));
        hero.body.SetRotation(Quaternion::Identity);
        hero.body.SetVelocity(Vector3::Zero);
        // Position, rotation, speed and driver state are put back together; a climb or flight left
        // from the round before would otherwise carry into the new shot.
        hero.driver.Reset();
        // Besides settling him on the terrace, 1.2 s outlasts the cool-down of the previous
        // round's last shot.
        runner.Step(60, Step);
        stamina->Setup(100, 100);
        Press();
        for (int step = 0; step < 30 && hero.driver.GetRopeState() != AnimationController::RopeShootState::Flying; ++step)
            runner.Step(1, Step);
        ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Flying) << int(end);
        // A few steps of real flight first, so that he is clear of the take-off when the ending
        // comes.
        runner.Step(3, Step);
        switch (end)
        {
        case End::Jump:
            // The jump is held for a single step and released, which makes it one press.
            hero.feeder.record.jump = true;
            runner.Step(1, Step);
            hero.feeder.record.jump = false;
            break;
        case End::Landing:
            hero.body.SetPosition(Vector3(0, 10.05f, 2)); // back down on the terrace
            hero.body.SetVelocity(Vector3::Zero);
            runner.Step(3, Step);
            break;
        case End::Reshot:
            // Roughly 0.4 s to take off, 0.06 s of flight and these 0.2 s make 0.66 s since the
            // first shot, more than the 0.5 s set above.
            runner.Step(10, Step); // past the half second's cool-down
            Press();
            break;
        }
        if (end == End::Reshot)
        {
            EXPECT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::FlyStarting)
                << "a new shot from the air";
            // Two shots but one leap: the second shot is still in its pause before take-off, so
            // its jump has not been charged yet.
            EXPECT_FLOAT_EQ(stamina->Current, 100.0f - 10.0f - 10.0f - hero.player.StaminaPerJump);
            EXPECT_TRUE(rope->RopeEnabled());
        }
        else
        {
            EXPECT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Default) << int(end);
            EXPECT_FALSE(hero.driver.IsRopeFlying()) << int(end);
            EXPECT_FALSE(rope->RopeEnabled()) << int(end);
            EXPECT_FALSE(hero.driver.IsWallClimbing()) << int(end);
        }
        runner.Step(60, Step);
    }
}

// Covers the way from the pause straight to climbing: with a wall already within reach at
// take-off, the flying state and its camera must be skipped.
TEST_F(RopeStageTest, AShotStartedBesideTheWallHeHoldsSticksHimToItWithoutAFlight)
{
    hero.body.SetPosition(Vector3(0, 0, FacadeZ - 0.9f));
    runner.Step(30, Step);
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::FlyStarting);
    runner.Step(25, Step); // past the take-off's delay, beside the wall his leap brought him up
    EXPECT_TRUE(hero.driver.IsWallClimbing());
    EXPECT_FALSE(hero.driver.IsRopeFlying());
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_NE(rig.manager->GetCurrentCameraMode()->GetType(), CameraMode::Type::Fly);
    runner.Step(5, Step);
    EXPECT_TRUE(hero.driver.IsWallClimbing());
}

// The things the rope yanks, one fixture each, put where the rope sight meets the street: each is
// pulled toward him, the way its kind is; a person that cannot fall stays put.
struct DragRow
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
    // and must differ from the other rows'.
    const char* name;
    // Builds the thing at the point and gives the body whose speed shows the yank (none: nothing moves).
    std::function<Rigidbody*(HeadlessRunner&, const Vector3&)> make;
    // Runs before the speed checks. A row that returns a body must not step the runner here, or
    // the speed would be read later than the yank.
    std::function<void(HeadlessRunner&)> check; // more to see after the yank
};

class RopeDragTest : public RopeStageTest, public testing::WithParamInterface<DragRow>
{
};

// The thing is built and left to settle for ten steps before the press; 26 steps after it, just
// over the half-second delay, the yank must have happened and the state be back to default.
TEST_P(RopeDragTest, TheYankPullsEachKindTowardHim)
{
    const DragRow& row = GetParam();
    Rigidbody* moved = row.make(runner, OnTheSight(0.8f));
    runner.Step(10, Step);
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::DragStarting) << ErrorsOf(log);
    EXPECT_FLOAT_EQ(stamina->Current, 90.0f);
    runner.Step(26, Step);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Default);
    // Calling an empty std::function would throw, hence the test. An ASSERT that fails inside the
    // check leaves only the check, and the rest of this body still runs.
    if (row.check)
        row.check(runner);
    if (moved)
    {
        EXPECT_LT(moved->GetVelocity().z, -2.0f) << "toward him";
        EXPECT_GT(moved->GetVelocity().y, 0.5f) << "and up";
    }
    EXPECT_EQ(ErrorsOf(log), "");
}

// Puts a passer-by at the point, facing back toward the hero. The flag decides whether the yank
// may turn him into a ragdoll, so it has to be set before the shot.
HumanoidStatusNPC& PasserBy(const Vector3& at, bool ragdollable)
{
    GameObject& npc = *Instantiate("Citizen1", at, Quaternion::LookRotation(Vector3::Back, Vector3::Up));
    HumanoidStatusNPC& status = *npc.GetComponent<HumanoidStatusNPC>();
    status.Ragdollable = ragdollable;
    return status;
}

// A body of the hero's make that is not the player: a plain humanoid standing on the street.
Human& StandingHuman(const Vector3& at)
{
    GameObject& body = *Instantiate("Player", at, Quaternion::LookRotation(Vector3::Back, Vector3::Up));
    Player& asPlayer = *body.GetComponent<Player>();
    // The references are copied out before the Player component is destroyed, because the plain
    // Human added afterwards needs the same ragdoll, wake-up object and model.
    const Ref<GameObject> ragdoll = asPlayer.Ragdoll;
    const Ref<GameObject> wakeUper = asPlayer.RagdollWakeUper;
    const Ref<GameObject> model = asPlayer.rootModel;
    // Removed at once, not at the end of the frame, so the object never carries a Player and a
    // Human together and OtherHuman can tell it from the hero.
    Object::DestroyImmediate(asPlayer);
    // The shot passes anything tagged as the player, so with the old tag this body could not be
    // yanked.
    body.SetTag(GameObject::DefaultTag);
    Human& human = body.AddComponent<Human>();
    human.Ragdoll = ragdoll;
    human.RagdollWakeUper = wakeUper;
    human.SetRootModel(model.Get());
    human.specificRagdoll = &Templates::Find("Citizen1Ragdoll")->GetRoot(); // a passer-by's body
    human.Health->Setup(100.0f, 100.0f);
    return human;
}

// The hero is a Human too, since Player derives from it, and is filtered out by the cast. Inactive
// objects are searched as well, because the human is switched off once his ragdoll stands in for
// him. Gives null when there is no other.
Human* OtherHuman(HeadlessRunner& runner)
{
    for (Human* human : runner.GetRuntime().FindObjectsOfType<Human>(true))
        if (!dynamic_cast<Player*>(human))
            return human;
    return nullptr;
}

// A motorbike with its rider aboard, standing upright on the street.
Rigidbody& RiddenMotorcycle(HeadlessRunner& runner, const Vector3& at)
{
    // The rider's fall hands him to the city's factions.
    if (!runner.GetRuntime().FindObjectOfType<FactionsManager>())
    {
        GameObject& factions = runner.GetScene().CreateGameObject("FactionsManager");
        factions.SetActive(false);
        factions.AddComponent<FactionsManager>();
        factions.SetActive(true);
    }
    const int layer = LayerTable::Project().NameToLayer("BigDynamic");
    GameObject& bike = runner.GetScene().CreateGameObject("Bike");
    // Kept inactive until the frame, the body and the rider are all in place, so that the bike is
    // complete when it is switched on at the end.
    bike.SetActive(false);
    bike.SetLayer(layer);
    bike.GetTransform().SetPositionAndRotation(at + Vector3(0, 0.1f, 0), Quaternion::Euler(0, 90, 0));
    GameObject& frame = runner.GetScene().CreateGameObject("Frame");
    frame.SetLayer(layer);
    frame.GetTransform().SetParent(&bike.GetTransform(), false);
    frame.GetTransform().SetLocalPosition(Vector3(0, 0.55f, 0));
    // With its centre 0.55 up and a height of 1.1, the box's underside is level with the bike's
    // origin, so the bike stands on it.
    frame.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 1.1f, 1.8f));
    Rigidbody& body = bike.AddComponent<Rigidbody>();
    body.SetMass(200.0f);
    // The yank has to take this constraint off again: the row's check expects none to be left.
    body.SetConstraints(FreezeRotation); // a ridden bike stands on its wheels
    bike.AddComponent<DrivableMotorcycle>();
    GameObject& rider = PoolManager::Instance().GetFromPool(Templates::Find("Citizen1Driver")->GetRoot(),
                                                            at + Vector3(0, 1, 0), Quaternion::Identity);
    rider.GetTransform().SetParent(&bike.GetTransform());
    DummyDriver& driver = *rider.GetComponent<DummyDriver>();
    // The seated state is written by hand in place of a real boarding: a model for the seat and
    // the flag that he is on the vehicle.
    driver.initedDriverModel = &runner.GetScene().CreateGameObject("SeatedModel");
    driver.driverOnVehicle = true;
    bike.SetActive(true);
    return body;
}

// Rows for people return null, because the body that moves is a ragdoll that does not exist until
// the yank; their checks look it up afterwards. The car and the motorcycle return their own body,
// whose speed the test reads directly.
const DragRow DragRows[] = {
    {"PasserByFallsAsARagdoll",
     [](HeadlessRunner& runner, const Vector3& at) -> Rigidbody* {
         PasserBy(at, true);
         runner.Step(2, Step);
         return nullptr;
     },
     [](HeadlessRunner& runner) {
         runner.Step(1, Step);
         const HumanoidStatusNPC* status = runner.GetRuntime().FindObjectOfType<HumanoidStatusNPC>(true);
         ASSERT_NE(status, nullptr);
         ASSERT_NE(status->CurrentRagdoll(), nullptr) << "a ragdoll now";
         const Rigidbody* hips = status->GetRagdollHips()->GetGameObject().GetComponent<Rigidbody>();
         ASSERT_NE(hips, nullptr);
         EXPECT_LT(hips->GetVelocity().z, -2.0f) << "hips toward him";
     }},
    {"PasserByWhoCannotFallStays",
     [](HeadlessRunner& runner, const Vector3& at) -> Rigidbody* {
         PasserBy(at, false);
         runner.Step(2, Step);
         return nullptr;
     },
     [](HeadlessRunner& runner) {
         const HumanoidStatusNPC* status = runner.GetRuntime().FindObjectOfType<HumanoidStatusNPC>(true);
         ASSERT_NE(status, nullptr);
         EXPECT_EQ(status->CurrentRagdoll(), nullptr);
         EXPECT_NEAR(status->GetGameObject().GetComponent<Rigidbody>()->GetVelocity().Magnitude(), 0.0f, 0.5f);
     }},
    {"ParkedCarWithItsBrakesOff",
     [](HeadlessRunner& runner, const Vector3& at) -> Rigidbody* {
         GameObject& car = *Instantiate("Car", at, Quaternion::Euler(0, 90, 0));
         runner.Step(20, Step);
         // Brakes are put on here so that the zero torque found after the yank shows they were
         // released, not that they were never applied.
         for (WheelCollider* wheel : car.GetComponent<DrivableCar>()->GetWheels())
             wheel->brakeTorque = 500.0f;
         return car.GetComponent<Rigidbody>();
     },
     [](HeadlessRunner& runner) {
         const DrivableCar* car = runner.GetRuntime().FindObjectOfType<DrivableCar>();
         ASSERT_NE(car, nullptr);
         for (const WheelCollider* wheel : car->GetWheels())
             EXPECT_EQ(wheel->brakeTorque, 0.0f);
     }},
    {"StandingHumanFallsAndIsPulledByHisRagdoll",
     [](HeadlessRunner& runner, const Vector3& at) -> Rigidbody* {
         StandingHuman(at);
         runner.Step(2, Step);
         return nullptr;
     },
     [](HeadlessRunner& runner) {
         runner.Step(1, Step);
         const Human* human = OtherHuman(runner);
         ASSERT_NE(human, nullptr);
         EXPECT_FALSE(human->GetGameObject().IsActiveSelf()) << "his ragdoll stands in for him";
         GameObject* ragdoll = human->GetCurrentRagdoll();
         ASSERT_NE(ragdoll, nullptr);
         const Rigidbody* limb = ragdoll->GetComponentInChildren<Rigidbody>();
         ASSERT_NE(limb, nullptr);
         EXPECT_LT(limb->GetVelocity().z, -2.0f) << "toward him";
         EXPECT_GT(limb->GetVelocity().y, 0.5f) << "and up";
     }},
    {"MotorcycleThrowsItsRiderAndComesLoose",
     [](HeadlessRunner& runner, const Vector3& at) -> Rigidbody* {
         Rigidbody& bike = RiddenMotorcycle(runner, at);
         runner.Step(10, Step);
         return &bike;
     },
     [](HeadlessRunner& runner) {
         DrivableMotorcycle* bike = runner.GetRuntime().FindObjectOfType<DrivableMotorcycle>();
         ASSERT_NE(bike, nullptr);
         ASSERT_NE(bike->GetMainRigidbody(), nullptr);
         EXPECT_EQ(bike->GetMainRigidbody()->GetConstraints(), RigidbodyConstraintsNone);
         // The rider is searched among inactive objects too, since being thrown off leaves him
         // switched off.
         const DummyDriver* rider = runner.GetRuntime().FindObjectOfType<DummyDriver>(true);
         ASSERT_NE(rider, nullptr);
         EXPECT_FALSE(rider->GetGameObject().IsActiveSelf()) << "thrown off";
         EXPECT_NE(runner.GetRuntime().FindObjectOfType<HumanoidRagdoll>(), nullptr) << "he falls as a ragdoll";
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, RopeDragTest, testing::ValuesIn(DragRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A passer-by knocked down 5 m ahead, lying flat on the street: the view turns down until the rope
// sight is on one of his limbs, and the yank pulls the whole body by its hips. One lies dead; one is
// getting up, and the yank throws him down again.
struct LyingRow
{
    const char* name;
    bool gettingUp;
};

// Adds a probe of what the sight rests on, which lets the test turn the view until it finds the
// body and does not depend on exactly how he fell.
class RopeLyingBodyTest : public RopeStageTest, public testing::WithParamInterface<LyingRow>
{
protected:
    static constexpr float RotationPerInput = 5.0f; // rad the view turns in a frame per unit of input

    // The first thing the sight meets past the hero himself is a part of the body.
    bool SightOn(const GameObject& body) const
    {
        const Ray ray = Sight();
        // Room for eight hits. The loop below answers from the first one that is not the player,
        // so it relies on the hits coming nearest first.
        std::array<RaycastHit, 8> hits;
        const LayerTable& layers = LayerTable::Project();
        const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, 50.0f,
                                                   layers.NamedMask("Dynamic") | layers.NamedMask("Static"), false);
        for (int i = 0; i < count; ++i)
            if (!hits[i].collider->GetGameObject().CompareTag("Player"))
                return hits[i].collider->GetTransform().IsChildOf(body.GetTransform());
        return false;
    }
};

// Goes in stages that build on each other: knock him down, wait until he lies flat (or is getting
// up), turn the view onto him, shoot, then watch his hips. Each wait is bounded and followed by a
// check, so a stage that fails is named.
TEST_P(RopeLyingBodyTest, TheYankPullsTheBodyByItsHips)
{
    HumanoidStatusNPC& status = PasserBy(Vector3(0, 0, 4), true);
    runner.Step(2, Step);
    status.ReplaceOnRagdoll(GetParam().gettingUp);
    GameObject* ragdoll = status.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    const Transform* hips = status.GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    for (int step = 0; step < 150 && hips->GetPosition().y > 0.35f; ++step)
        runner.Step(1, Step);
    ASSERT_LT(hips->GetPosition().y, 0.35f) << "lying flat";
    // May be null for the dead body; only the row that gets up requires it, and the last check is
    // skipped without it.
    RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>();
    if (GetParam().gettingUp)
    {
        ASSERT_NE(wakeUper, nullptr);
        for (int step = 0; step < 300 && wakeUper->CurrentState != RagdollWakeUper::RagdollState::Animated; ++step)
            runner.Step(1, Step);
        ASSERT_EQ(wakeUper->CurrentState, RagdollWakeUper::RagdollState::Animated) << "up on his knees";
    }

    // The view raised to 5 degrees below the horizon (pressed to its 80 degree limit first, so it
    // starts from a known pitch), then lowered a little at a time until the sight is on him. It is
    // turned to his hips first: how he fell, a hand's width to either side, is the physics' own.
    rig.preset->rotate = Vector2(0.0f, -1.0f);
    // An input of 1 turns the view 5 rad, about 286 degrees, in a frame, far beyond what is needed
    // to reach the limit from any pitch.
    runner.Step(3, Step);
    // Repeated because the eye moves as the view turns, which changes the angle to the hips; each
    // pass corrects what is left. An error of 0.1 rad gives an input of 0.02. The pitch input
    // stays zero, so the view remains at its limit meanwhile.
    for (int turn = 0; turn < 3; ++turn)
    {
        const Ray ray = Sight();
        const Vector3 toHips = hips->GetPosition() - ray.origin;
        const float off = Mathf::Atan2(toHips.x, toHips.z) - Mathf::Atan2(ray.direction.x, ray.direction.z);
        rig.preset->rotate = Vector2(off / RotationPerInput, 0.0f);
        runner.Step(1, Step);
    }
    // Raises the view by 75 degrees in one frame: 1.309 rad over 5 rad per unit is an input of
    // about 0.26.
    rig.preset->rotate = Vector2(0.0f, (80.0f - 5.0f) * Mathf::Deg2Rad / RotationPerInput);
    runner.Step(1, Step);
    bool onHim = SightOn(*ragdoll);
    rig.preset->rotate = Vector2(0.0f, -0.5f * Mathf::Deg2Rad / RotationPerInput);
    // Half a degree a step for at most 110 steps sweeps from 5 down to 60 degrees below the
    // horizon. If the sight was on him from the start, the view is not lowered at all.
    for (int step = 0; step < 110 && !onHim; ++step)
    {
        runner.Step(1, Step);
        onHim = SightOn(*ragdoll);
    }
    // Stops the view before the press; left turning, it could carry the sight off the limb just
    // found.
    rig.preset->rotate = Vector2::Zero;
    ASSERT_TRUE(onHim) << "the view looks down at him";
    Press();
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::DragStarting) << ErrorsOf(log);
    // Stops on the step the state returns to default, so that the sampling below begins right at
    // the yank.
    for (int step = 0; step < 30 && hero.driver.GetRopeState() != AnimationController::RopeShootState::Default; ++step)
        runner.Step(1, Step);
    ASSERT_EQ(hero.driver.GetRopeState(), AnimationController::RopeShootState::Default);

    // A body that was getting up goes limp from its animated pose, and its joints take the first
    // steps: the pull shows over the next few.
    const Rigidbody* pulled = hips->GetGameObject().GetComponent<Rigidbody>();
    ASSERT_NE(pulled, nullptr);
    EXPECT_FALSE(pulled->IsKinematic()) << "limp";
    float toward = 0.0f, up = 0.0f;
    for (int step = 0; step < 10; ++step)
    {
        // Keeps the highest speed seen over ten steps, not the last one. He lies ahead along +z,
        // so toward the hero is negative z; a body that only moved away would leave this at zero.
        toward = Mathf::Max(toward, -pulled->GetVelocity().z);
        up = Mathf::Max(up, pulled->GetVelocity().y);
        runner.Step(1, Step);
    }
    EXPECT_GT(toward, 2.0f) << "hips toward him";
    EXPECT_GT(up, 0.5f) << "and up";
    if (wakeUper)
    {
        EXPECT_EQ(wakeUper->CurrentState, RagdollWakeUper::RagdollState::Ragdolled);
    }
    EXPECT_EQ(ErrorsOf(log), "");
}

const LyingRow LyingRows[] = {
    {"DeadBodyLyingStill", false},
    {"BodyGettingUpIsThrownDownAgain", true},
};

INSTANTIATE_TEST_SUITE_P(Bodies, RopeLyingBodyTest, testing::ValuesIn(LyingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The shot passes what is no target: anything tagged as the player and a thing within a metre of
// the view.
struct PassRow
{
    const char* name;
    bool taggedPlayer;
    bool withinAMetre;
    // Whether the yank is expected; false covers both a miss and a shot that takes hold of
    // something farther on.
    bool dragged;
};

class RopeSkipTest : public RopeStageTest, public testing::WithParamInterface<PassRow>
{
};

TEST_P(RopeSkipTest, TheShotYanksOnlyWhatIsATarget)
{
    const PassRow& row = GetParam();
    Vector3 at = OnTheSight(0.8f);
    if (row.withinAMetre)
    {
        const Vector3 eye = rig.Eye().GetPosition();
        // Moved along the line from the eye to the point, so the crate stays on the sight, only
        // 0.8 m away.
        at = eye + (at - eye).Normalized() * 0.8f;
    }
    GameObject& crate = MakeSolid(runner, "Crate", at + Vector3(0, row.withinAMetre ? 0.0f : 0.5f, 0),
                                  Vector3(0.6f, 1, 0.6f), "SmallDynamic");
    crate.AddComponent<Rigidbody>().SetMass(20);
    // This crate hangs in the air before the view and would start to drop out of the sight during
    // the two steps before the press.
    if (row.withinAMetre)
        crate.GetComponent<Rigidbody>()->SetUseGravity(false);
    if (row.taggedPlayer)
        crate.SetTag("Player");
    runner.Step(2, Step);
    Press();
    EXPECT_EQ(hero.driver.GetRopeState() == AnimationController::RopeShootState::DragStarting, row.dragged);
    // The second sign of a yank: the rope is out, is not a failed shot, and ends no more than a
    // metre beyond the crate. A passed crate breaks at least one of the three, whether the shot
    // then misses or hits something behind.
    EXPECT_EQ(rope->RopeEnabled() && !rope->FailShoot() && hero.driver.RopeTargetPoint().z < at.z + 1.0f, row.dragged)
        << "the rope goes on past a thing it passes";
}

const PassRow PassRows[] = {
    {"PlainCrateIsYanked", false, false, true},
    {"CrateTaggedAsThePlayerIsPassed", true, false, false},
    {"CrateWithinAMetreIsPassed", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Targets, RopeSkipTest, testing::ValuesIn(PassRows),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
