/*
 * Runs a hero in a headless scene step by step and checks how his animation driver moves him,
 * switches state and writes Animator parameters. A shared fixture settles him on the ground and
 * records parameter writes, so a test can check their order and number as well as the last value.
 * Tests feed him through the feeder's record, the player's attack state or direct calls to the
 * driver, then read the driver, the recorder or the transform. Rules with several cases are tables
 * of rows, and each row runs as a test of its own on a fresh fixture.
 */
#include "game/character/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorRecorder.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/character/HeroTestKit.h"
#include "game/character/TargetManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{
// Seconds in one step, so 50 steps make one second of game time.
constexpr float Step = 0.02f;

class AnimationControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.Step(20, Step); // settle on the ground
        // Drops what was written while he settled, so that the counts and trails of a test start
        // from empty.
        recorder.Clear();
    }

    Animator& HeroAnimator() { return *hero.driver.MainAnimator.Get(); }

    // Each write of the parameter in the order made: its value as a bool (triggers: set or reset).
    std::string BoolTrail(const char* name) const
    {
        // "10" means raised, then dropped. An empty trail means no write at all, which is not the
        // same as "0", a write of false.
        std::string trail;
        for (const AnimatorParameterWrite& write : recorder.WritesOf(name))
            trail += write.value.boolValue ? '1' : '0';
        return trail;
    }

    // Members are built in the order declared and destroyed in reverse: the scene comes first,
    // then the objects in it, and the recorder last, because it takes the animator of a finished
    // hero.
    HeadlessRunner runner;
    LogCapture log;
    TargetManager& targets{runner.GetScene().CreateGameObject("Targets").AddComponent<TargetManager>()};
    HeroOnGround hero{runner};
    AnimatorRecorder recorder{*hero.driver.MainAnimator.Get()};
};

TEST_F(AnimationControllerTest, RunsForwardAtTheControllersRunSpeed)
{
    hero.Walk(Vector3::Forward);
    // 1.6 s to get up to speed, so that the stretch measured next is run at a steady pace.
    runner.Step(80, Step);
    const float start = hero.hero.GetTransform().GetPosition().z;
    // One second exactly, so the metres covered are the speed in metres per second.
    runner.Step(50, Step);
    const Vector3 end = hero.hero.GetTransform().GetPosition();
    EXPECT_NEAR(end.z - start, 6.0f, 0.3f) << "Forward 0.8 plays Grounded at 6 m/s";
    EXPECT_NEAR(end.y, 0.0f, 0.05f);
    EXPECT_TRUE(hero.driver.AnimOnGround());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

TEST_F(AnimationControllerTest, OnlyTheDriversExtraTurnTurnsHim)
{
    // A stick straight to his right: no forward, a quarter turn wanted; at standstill he turns at
    // the stationary rate, and the animator's root adds nothing to it.
    hero.Walk(Vector3::Right);
    runner.Step(1, Step);
    // Atan2(1, 0) is a quarter turn, about 1.571 radians. Times the step of 0.02 s, that makes
    // about 0.0314 of the stationary rate, taken as degrees.
    const float expected =
        hero.driver.advancedSettings.stationaryTurnSpeed * Mathf::Atan2(1.0f, 0.0f) * Step; // degrees
    EXPECT_NEAR(hero.hero.GetTransform().GetEulerAngles().y, expected, 0.01f);

    runner.Step(100, Step);
    const Vector3 forward = hero.hero.GetTransform().GetForward();
    // A forward.x above 0.99 leaves him within about 8 degrees of the stick, so turning too far
    // fails as much as turning too little.
    EXPECT_GT(forward.x, 0.99f) << "he ends facing the stick, no further";
}

// What the record asks for in one step.
struct Wish
{
    bool crouch = false;
    bool aim = false;
    bool die = false;
    bool reset = false;
};

// Two steps in a row: the state after the first is checked as well, so that the second switch is
// known to start from the state the row is about.
struct StateSwitchCase
{
    const char* name;
    Wish first;
    AnimState afterFirst;
    Wish second;
    AnimState afterSecond;
};

// Together the rows fix the priorities. From Move, die beats crouch and crouch beats aim. Once in
// Death only reset leads out, and it does so even when die is asked for in the same step.
const StateSwitchCase StateSwitchCases[] = {
    {"MoveCrouches", {}, AnimState::Move, {.crouch = true}, AnimState::Crouch},
    {"MoveAims", {}, AnimState::Move, {.aim = true}, AnimState::MoveAim},
    {"CrouchWinsOverAim", {}, AnimState::Move, {.crouch = true, .aim = true}, AnimState::Crouch},
    {"DeathWinsOverAll", {}, AnimState::Move, {.crouch = true, .aim = true, .die = true}, AnimState::Death},
    {"CrouchStandsUp", {.crouch = true}, AnimState::Crouch, {}, AnimState::Move},
    {"CrouchDies", {.crouch = true}, AnimState::Crouch, {.die = true}, AnimState::Death},
    {"AimReleased", {.aim = true}, AnimState::MoveAim, {}, AnimState::Move},
    {"AimThenCrouch", {.aim = true}, AnimState::MoveAim, {.crouch = true}, AnimState::Crouch},
    {"DeathIgnoresCrouchAndAim",
     {.die = true},
     AnimState::Death,
     {.crouch = true, .aim = true},
     AnimState::Death},
    {"DeathLeftOnReset", {.die = true}, AnimState::Death, {.reset = true}, AnimState::Move},
    {"DeathLeftOnResetEvenWithDie",
     {.die = true},
     AnimState::Death,
     {.die = true, .reset = true},
     AnimState::Move},
    {"ResetAloneKeepsMove", {}, AnimState::Move, {.reset = true}, AnimState::Move},
};

class AnimationControllerStateSwitch : public AnimationControllerTest,
                                       public testing::WithParamInterface<StateSwitchCase>
{
protected:
    // Writes all four wishes, the false ones too, so that nothing asked for in the first step is
    // still set in the second. It runs one step only, so a switch that took longer would fail.
    void StepWith(const Wish& wish)
    {
        hero.feeder.record.crouch = wish.crouch;
        hero.feeder.record.die = wish.die;
        hero.feeder.record.reset = wish.reset;
        hero.player.GetAttackState().Aim = wish.aim;
        runner.Step(1, Step);
    }
};

TEST_P(AnimationControllerStateSwitch, FollowsTheRecord)
{
    const StateSwitchCase& row = GetParam();
    StepWith(row.first);
    // Stops the test here, because the second expectation means nothing from a wrong starting
    // state.
    ASSERT_EQ(hero.driver.CurAnimState(), row.afterFirst);
    StepWith(row.second);
    EXPECT_EQ(hero.driver.CurAnimState(), row.afterSecond);
    EXPECT_EQ(hero.driver.DefAnimState(), AnimState::Move) << "no super flight: the default stays Move";
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerStateSwitch, testing::ValuesIn(StateSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationControllerTest, DieAndResetInOneStepFireDieLastSoTheBodyLiesDown)
{
    // He starts from Move here, unlike the table's row with both flags, which starts from Death
    // and ends in Move.
    hero.feeder.record.die = hero.feeder.record.reset = true;
    runner.Step(1, Step);
    // Written in the step's order: Reset set, Die cleared, then Die set, Reset cleared.
    std::string order;
    // Keeps only the two triggers out of all recorded writes and spells each as its name with +
    // for set or - for reset, so one string compares both the order and the values.
    for (const AnimatorParameterWrite& write : recorder.Writes())
        if (write.id == Animator::StringToHash("Reset") || write.id == Animator::StringToHash("Die"))
            order += std::string(write.id == Animator::StringToHash("Die") ? "Die" : "Reset") +
                     (write.value.boolValue ? "+ " : "- ");
    // Each trigger is written twice and the later write counts: Die is left set and Reset cleared,
    // so the animator has only the way into Death to take.
    EXPECT_EQ(order, "Reset+ Die- Die+ Reset- ");

    // die stays up while reset drops, and 0.3 s gives the animator time to arrive in Death before
    // its current state is read.
    hero.feeder.record.reset = false;
    runner.Step(15, Step);
    EXPECT_TRUE(HeroAnimator().GetCurrentAnimatorStateInfo(0).IsName("Death"));
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Death);

    // Only a step with reset and without die brings him back.
    hero.feeder.record.die = false;
    // With both flags down nothing should change: dropping die is not enough to get him up.
    runner.Step(10, Step);
    EXPECT_TRUE(HeroAnimator().GetCurrentAnimatorStateInfo(0).IsName("Death")) << "lies until reset";
    hero.feeder.record.reset = true;
    // A single step with reset has to be enough. The flag is dropped before the animator is given
    // its 0.3 s to get back to Grounded.
    runner.Step(1, Step);
    hero.feeder.record.reset = false;
    runner.Step(15, Step);
    EXPECT_TRUE(HeroAnimator().GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Move);
}

struct SpeedMultiplierCase
{
    const char* name;
    bool transformer;
    bool drowning;
    // An empty value is a different expectation from any number: the parameter must not be touched
    // at all.
    std::optional<float> written; // none: never written
};

// 1.25 is the default multiplier the test sets before stepping, and a drowning transformer gets
// 0.5 in its place. For a plain hero drowning makes no difference.
const SpeedMultiplierCase SpeedMultiplierCases[] = {
    {"PlainHero", false, false, std::nullopt},
    {"DrowningPlainHero", false, true, std::nullopt},
    {"Transformer", true, false, 1.25f},
    {"DrowningTransformer", true, true, 0.5f},
};

class AnimationControllerSpeedMultiplier : public AnimationControllerTest,
                                           public testing::WithParamInterface<SpeedMultiplierCase>
{
};

TEST_P(AnimationControllerSpeedMultiplier, IsWrittenForTransformersOnly)
{
    const SpeedMultiplierCase& row = GetParam();
    hero.driver.advancedSettings.DefaultSpeedMult = 1.25f;
    hero.player.IsTransformer = row.transformer;
    // The player works the flag out in his own step; the row holds it as the driver reads it.
    hero.feeder.beforeMove = [&](AnimationController::Input&) { hero.player.IsDrowning = row.drowning; };
    // Three steps, so that the count below can tell a write in every step from a single write at
    // the start.
    runner.Step(3, Step);
    if (!row.written)
        EXPECT_EQ(recorder.Count("GroundedSpeedMultiplier"), 0);
    else
    {
        EXPECT_EQ(recorder.Count("GroundedSpeedMultiplier"), 3);
        EXPECT_FLOAT_EQ(recorder.LastFloat("GroundedSpeedMultiplier"), *row.written);
        EXPECT_FALSE(recorder.LastBool("IsOnWater", true));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerSpeedMultiplier, testing::ValuesIn(SpeedMultiplierCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign of "JumpLeg" tells the leg and its size is the forward amount. The test works out the
// sign from the run cycle itself and compares it step by step.
TEST_F(AnimationControllerTest, JumpLegLeadsWithTheLegOfTheRunCyclesHalfAndOnlyOnTheGround)
{
    hero.Walk(Vector3::Forward);
    runner.Step(10, Step);
    int leftLeads = 0;
    int rightLeads = 0;
    // Two seconds of running, long enough for the cycle to pass through both halves.
    for (int step = 0; step < 100; ++step)
    {
        // Move reads the cycle the last evaluation left, before this step's evaluation.
        const float cycle = Mathf::Repeat(HeroAnimator().GetCurrentAnimatorStateInfo(0).normalizedTime +
                                              hero.driver.advancedSettings.runCycleLegOffset,
                                          1.0f);
        runner.Step(1, Step);
        const float forward = hero.driver.GetForwardAmount();
        // Near zero the two signs could not be told apart, so he must really be running for the
        // comparison to prove anything.
        ASSERT_GT(forward, 0.5f);
        const float expected = cycle >= 0.5f ? -forward : forward;
        ASSERT_FLOAT_EQ(recorder.LastFloat("JumpLeg"), expected) << "step " << step << ", cycle " << cycle;
        (expected < 0.0f ? leftLeads : rightLeads)++;
    }
    // Without these two checks the loop would also pass if the cycle had stayed in one half
    // throughout.
    EXPECT_GT(leftLeads, 10);
    EXPECT_GT(rightLeads, 10);

    // Off the ground the leg is left alone and "Jump" carries the vertical speed.
    hero.body.SetPosition(hero.body.GetPosition() + Vector3(0, 4, 0));
    // Two steps let the driver notice that the ground is gone. The writes made up to then are
    // cleared, so the counts cover airborne steps only.
    runner.Step(2, Step);
    ASSERT_FALSE(hero.driver.AnimOnGround());
    recorder.Clear();
    runner.Step(5, Step);
    EXPECT_EQ(recorder.Count("JumpLeg"), 0);
    // One write for each of the five steps. In the 0.14 s since the lift he cannot have fallen the
    // 4 m back to the ground.
    EXPECT_EQ(recorder.Count("Jump"), 5);
    EXPECT_LT(recorder.LastFloat("Jump"), 0.0f) << "falling";
}

struct MeleeCase
{
    const char* name;
    bool smashTemplate;
    const char* aheadTag; // the tag of a box ahead; none: nothing ahead
    float aheadDistance;
    bool melee; // else the smash
};

// A smash needs a template and no robot or player within four metres. The untagged wall stands as
// near as the punched robot, which shows that the tag decides and not merely something being in
// the way.
const MeleeCase MeleeCases[] = {
    {"NoTemplateAlwaysPunches", false, nullptr, 0.0f, true},
    {"TemplateAndNothingAheadSmashes", true, nullptr, 0.0f, false},
    {"RobotWithinFourMetresIsPunched", true, "Robot", 3.0f, true},
    {"PlayerTaggedWithinFourMetresIsPunched", true, "Player", 3.0f, true},
    {"RobotBeyondFourMetresIsSmashed", true, "Robot", 5.0f, false},
    {"UntaggedWallAheadIsSmashed", true, "Untagged", 3.0f, false},
};

class AnimationControllerMelee : public AnimationControllerTest, public testing::WithParamInterface<MeleeCase>
{
};

TEST_P(AnimationControllerMelee, ChoosesBetweenThePunchAndTheGroundSmash)
{
    const MeleeCase& row = GetParam();
    GameObject& explosion = runner.GetScene().CreateGameObject("SmashExplosion");
    if (row.smashTemplate)
        hero.driver.smashTemplate = &explosion;
    if (row.aheadTag)
    {
        // Its near face at the distance ahead of the hero, tall enough to meet the ray at any lift.
        GameObject& box =
            MakeSolid(runner, "Ahead", Vector3(0, 1, row.aheadDistance + 0.5f), Vector3(2, 2, 1), "Default");
        box.SetTag(row.aheadTag);
    }
    runner.Step(1, Step);
    // Zeroed by hand so that a weight of 1 afterwards can only come from the step under test. The
    // step before has already run a look-at of its own.
    HeroAnimator().SetLookAtWeight(0.0f, 0.0f, 0.0f);
    recorder.Clear();

    AttackState& attack = hero.player.GetAttackState();
    attack.MeleeAttackState = MeleeAttackState::PunchRight2;
    // The weapon type is set in the smash rows too, so the choice between the two moves cannot
    // come from the attack state.
    attack.MeleeWeaponType = MeleeWeaponType::Knife;
    runner.Step(1, Step);

    EXPECT_EQ(recorder.LastBool("DoMelee"), row.melee);
    EXPECT_EQ(recorder.LastBool("DoSmash"), !row.melee);
    EXPECT_TRUE(targets.HideCrosshair) << "both hide the crosshair";
    if (row.melee)
    {
        // The enum values go to the animator as plain integers, so their numbers have to match
        // what its transitions expect.
        EXPECT_EQ(recorder.LastInteger("Melee"), static_cast<int>(MeleeAttackState::PunchRight2));
        EXPECT_EQ(recorder.LastInteger("MeleeWeaponType"), static_cast<int>(MeleeWeaponType::Knife));
        EXPECT_EQ(recorder.Count("MeleeWeaponAttackSpeed"), 1);
        EXPECT_FLOAT_EQ(HeroAnimator().GetLookAtWeights()[0], 1.0f) << "the look-at ran";
    }
    else
    {
        EXPECT_EQ(recorder.Count("Melee"), 0);
        EXPECT_FLOAT_EQ(HeroAnimator().GetLookAtWeights()[0], 0.0f) << "no look-at in a smash step";
    }

    // The next step looks again.
    attack.MeleeAttackState = MeleeAttackState::None;
    runner.Step(1, Step);
    EXPECT_FLOAT_EQ(HeroAnimator().GetLookAtWeights()[0], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerMelee, testing::ValuesIn(MeleeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three steps in sequence: the first raises the flag and hides the crosshair, the second drops the
// flag with the crosshair still hidden, and the third shows it again.
TEST_F(AnimationControllerTest, AfterAPunchTheMeleeFlagDropsFirstAndTheCrosshairReturnsTheStepAfter)
{
    AttackState& attack = hero.player.GetAttackState();
    attack.MeleeAttackState = MeleeAttackState::Idle; // Idle is a melee move too
    runner.Step(1, Step);
    ASSERT_TRUE(recorder.LastBool("DoMelee"));
    ASSERT_TRUE(targets.HideCrosshair);

    attack.MeleeAttackState = MeleeAttackState::None;
    runner.Step(1, Step);
    EXPECT_FALSE(recorder.LastBool("DoMelee", true));
    EXPECT_TRUE(targets.HideCrosshair);
    runner.Step(1, Step);
    EXPECT_FALSE(targets.HideCrosshair);
    // Three steps but two writes: the third step finds the flag already down and leaves it alone.
    EXPECT_EQ(BoolTrail("DoMelee"), "10") << "written when raised and when dropped, not every step";
}

// The trails use BoolTrail's form, so an empty string asks that the parameter was not written by
// the call.
struct VehicleCallCase
{
    const char* name;
    bool gettingIn;
    bool jump;
    bool jumpInAir;
    int vehicleType;
    const char* trigger;
    const char* forceTrail; // the ForceGet writes
    const char* onGroundTrail;
    bool gettingOut;
};

// Type 3 is a car: get-out states are told apart by the hundred.
const VehicleCallCase VehicleCallCases[] = {
    {"GetIn", true, false, false, 3, "GetIn", "1", "", false},
    {"GetOut", false, false, false, 103, "GetOut", "1", "", true},
    {"JumpOutOnTheGround", false, true, false, 103, "GetOut", "", "", true},
    {"JumpOutInTheAir", false, true, true, 103, "GetOut", "", "0", true},
};

class AnimationControllerVehicleCall : public AnimationControllerTest,
                                       public testing::WithParamInterface<VehicleCallCase>
{
};

TEST_P(AnimationControllerVehicleCall, TellsTheAnimatorAtOnce)
{
    const VehicleCallCase& row = GetParam();
    // No step is run after this call, so the writes below must have been made inside it and not by
    // a later update. Getting out adds 100 to the type passed in: 3 becomes 103.
    hero.driver.GetInOutVehicle(3, row.gettingIn, true, true, row.jump, row.jumpInAir);
    EXPECT_EQ(recorder.LastInteger("VehicleType"), row.vehicleType);
    EXPECT_EQ(BoolTrail(row.trigger), "1");
    EXPECT_EQ(BoolTrail("ForceGet"), row.forceTrail);
    EXPECT_EQ(BoolTrail("OnGround"), row.onGroundTrail);
    EXPECT_EQ(BoolTrail("JumpOut"), row.jump ? "1" : "0");
    EXPECT_EQ(BoolTrail("CharacterLeftFromVehicle"), "1");
    // True for each way out, jumps included, and false while getting in, despite the name.
    EXPECT_EQ(hero.driver.IsGettingInOrOut(), row.gettingOut);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerVehicleCall, testing::ValuesIn(VehicleCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationControllerTest, AGetOutEndsAfterSevenTenthsOfTheClipPlayingAtTheCall)
{
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    // Hung under the car as a passenger would be, so that the end of the exit has a parent to take
    // him off.
    hero.hero.GetTransform().SetParent(&car.GetTransform());
    hero.driver.ExitAnimStart();
    ASSERT_FALSE(hero.player.IsEnabled());

    // Read before the call, because the wait is measured on the clip playing at that moment and
    // not on one started by it.
    const float clip = HeroAnimator().GetCurrentClipLength(0);
    // A very short clip would leave too few steps, or none, in which to see that he is still
    // getting out.
    ASSERT_GT(clip, 0.5f);
    hero.driver.GetInOutVehicle(3, false, false, false, false, false);
    // One step short of the end. With a multiplier of 0.7, a clip of 1.05 s gives 0.735 s, or
    // 36.75 steps, cut to 36 and less one is 35.
    const int before = static_cast<int>((clip * AnimationController::ExitTimeMultipler) / Step) - 1;
    runner.Step(before, Step);
    EXPECT_TRUE(hero.driver.IsGettingInOrOut());
    EXPECT_FALSE(hero.player.IsEnabled());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), &car.GetTransform());

    // Three more steps make up for the step held back and the rounding. In the example that is 38
    // steps or 0.76 s, just past 0.735 s.
    runner.Step(3, Step);
    EXPECT_FALSE(hero.driver.IsGettingInOrOut());
    EXPECT_TRUE(hero.player.IsEnabled());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr) << "off the car";
}

// The end undoes only an exit that was begun: with none under way, he must stay disabled and
// attached to the car.
TEST_F(AnimationControllerTest, AnExitEndWithoutAGetOutDoesNothing)
{
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    hero.hero.GetTransform().SetParent(&car.GetTransform());
    hero.player.SetEnabled(false);
    hero.driver.ExitAnimEnd();
    EXPECT_FALSE(hero.player.IsEnabled());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), &car.GetTransform());
}

struct StateQueryCase
{
    const char* name;
    // Gets the runner as well as the hero, since some states need steps to come about and not just
    // a setting.
    std::function<void(HeroRig&, HeadlessRunner&)> arrange;
    bool canShoot;
    bool needSpeedCheck;
    bool needCollisionCheck;
};

// 6 m up and 0.06 s later he is still falling, and the driver has had steps in which to see that
// he left the ground.
void Airborne(HeroRig& hero, HeadlessRunner& runner)
{
    hero.body.SetPosition(hero.body.GetPosition() + Vector3(0, 6, 0));
    runner.Step(3, Step);
}

// Being in the air is what stops shooting here. The speed check is wanted only while getting out
// on the ground with neither superhero landings nor the rope. The collision check stays on
// throughout, even with flight immunity set, as he is not flying.
const StateQueryCase StateQueryCases[] = {
    {"Standing", [](HeroRig&, HeadlessRunner&) {}, true, false, true},
    {"InTheAir", Airborne, false, false, true},
    {"GettingOut", [](HeroRig& hero, HeadlessRunner&) { hero.driver.ExitAnimStart(); }, true, true, true},
    {"GettingOutInTheAir",
     [](HeroRig& hero, HeadlessRunner& runner) {
         // The lift runs steps and so comes first. The exit is then begun with no step before the
         // answers are read.
         Airborne(hero, runner);
         hero.driver.ExitAnimStart();
     },
     false, false, true},
    {"GettingOutWithSuperheroLandings",
     [](HeroRig& hero, HeadlessRunner&) {
         hero.driver.useSuperheroLandings = true;
         hero.driver.ExitAnimStart();
     },
     true, false, true},
    {"GettingOutWithTheRope",
     [](HeroRig& hero, HeadlessRunner&) {
         hero.driver.useRope = true;
         hero.driver.ExitAnimStart();
     },
     true, false, true},
    {"FlightImmunityOnFoot", [](HeroRig& hero, HeadlessRunner&) { hero.driver.RDCollInvulOnFly = true; },
     true, false, true},
};

class AnimationControllerStateQueries : public AnimationControllerTest,
                                        public testing::WithParamInterface<StateQueryCase>
{
};

TEST_P(AnimationControllerStateQueries, AnswerForTheState)
{
    const StateQueryCase& row = GetParam();
    row.arrange(hero, runner);
    EXPECT_EQ(hero.driver.CanShootInCurrentState(), row.canShoot);
    EXPECT_EQ(hero.driver.NeedSpeedCheckInCurrentState(), row.needSpeedCheck);
    EXPECT_EQ(hero.driver.NeedCollisionCheckInCurrentState(), row.needCollisionCheck);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerStateQueries, testing::ValuesIn(StateQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LookAtCase
{
    const char* name;
    bool aim;
    bool canAttack;
    bool target;          // the look point follows a target object
    float weight;         // the look-at weight expected
    Vector2 offsetShares; // of the look distance, along the model's right and up
};

// Aiming and attacking alike take the aim weight and the weapon's offset. Idle rows expect no
// shift although he holds the same weapon.
const LookAtCase LookAtCases[] = {
    {"Idle", false, false, false, 0.3f, Vector2(0.0f, 0.0f)},
    {"Aiming", true, false, false, 0.9f, Vector2(0.1f, 0.05f)},
    {"Attacking", false, true, false, 0.9f, Vector2(0.1f, 0.05f)},
    {"IdleAtATarget", false, false, true, 0.3f, Vector2(0.0f, 0.0f)},
    {"AimingAtATarget", true, false, true, 0.9f, Vector2(0.1f, 0.05f)},
};

class AnimationControllerLookAt : public AnimationControllerTest,
                                  public testing::WithParamInterface<LookAtCase>
{
};

TEST_P(AnimationControllerLookAt, AimsTheHeadAtTheLookPointShiftedByTheWeaponsOffset)
{
    const LookAtCase& row = GetParam();
    AnimationController::AdvancedSettings& settings = hero.driver.advancedSettings;
    // Distinct weights show which of the two settings was used. The idle head weight is left at
    // its default, which the check below expects to be 2.5.
    settings.IdlelookAtWeights.weight = 0.3f;
    settings.AimlookAtWeights.weight = 0.9f;
    settings.AimlookAtWeights.headWeight = 1.5f;
    Weapon& weapon = runner.GetScene().CreateGameObject("Bat").AddComponent<MeleeWeapon>();
    weapon.AimOffset = Vector2(0.1f, 0.05f);
    hero.hero.GetComponent<WeaponController>()->CurrentWeapon = &weapon;

    // Without a target the look point is the one in the record, and a target object overrides it.
    Vector3 lookPoint = hero.feeder.record.lookPos;
    if (row.target)
    {
        GameObject& target = runner.GetScene().CreateGameObject("Target");
        lookPoint = Vector3(0, 3, 20); // straight ahead, so that aiming does not turn him
        target.GetTransform().SetPosition(lookPoint);
        hero.driver.lookTarget = &target.GetTransform();
    }
    AttackState& attack = hero.player.GetAttackState();
    attack.Aim = row.aim;
    attack.CanAttack = row.canAttack;
    runner.Step(2, Step);

    const Animator& animator = HeroAnimator();
    EXPECT_FLOAT_EQ(animator.GetLookAtWeights()[0], row.weight);
    EXPECT_FLOAT_EQ(animator.GetLookAtWeights()[2], row.weight > 0.5f ? 1.5f : 2.5f);
    const Transform& model = hero.hero.GetTransform();
    const float distance = Vector3::Distance(model.GetPosition(), lookPoint);
    // The shift grows with distance, which keeps its angle about the same. For the target at (0,
    // 3, 20) seen from the origin the distance is about 20.2, so he looks about 2.02 to the right
    // and 1.01 up, near (2.02, 4.01, 20).
    const Vector3 expected = lookPoint + model.GetRight() * (row.offsetShares.x * distance) +
                             Vector3::Up * (row.offsetShares.y * distance);
    EXPECT_LT(Vector3::Distance(animator.GetLookAtPosition(), expected), 0.05f)
        << "looked at " << animator.GetLookAtPosition().x << ", " << animator.GetLookAtPosition().y << ", "
        << animator.GetLookAtPosition().z;
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimationControllerLookAt, testing::ValuesIn(LookAtCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
