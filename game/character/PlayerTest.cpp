/*
 * Tests the hero on a bare plate of ground, writing the input channels directly, and checks his
 * state, stamina, health, sound, look and walk to a car after a counted number of 0.02 s steps.
 * The base fixture builds the managers and the ground before it creates the hero, and a channel
 * stays held until the next Hold. A second fixture puts him under the camera rig, where held
 * buttons have to be written again before each step. Much of the coverage comes from tables whose
 * rows each run as a test of their own.
 */
#include "game/character/Player.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/AnimationController.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/controls/InputManager.h"
#include "game/controls/ThirdPersonInput.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/economy/StatsManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Counts the stamina bar's reactions.
class CountingDisplay : public CharacterStatDisplay
{
public:
    int changes = 0;
    void UpdateDisplayValue() override {}
    void OnChanged(float) override { ++changes; }
};

// Remembers where each copy taken from its pool came to life: a landing explosion's blast.
class BlastProbe : public Component
{
public:
    // The copies are made inside the code under test, so the test has no pointer to them and they
    // report through this shared list. It outlives a single test and has to be cleared before use.
    static inline std::vector<Vector3> taken;

protected:
    void OnEnable() override { taken.push_back(GetTransform().GetPosition()); }
};

// A stretch of steps with these channels held and everything else let go.
struct Phase
{
    int steps;
    std::vector<InputType> held;
};

struct MoveStateCase
{
    // Becomes part of the test's name, so it has to be unique in its table and made of letters and
    // digits.
    const char* name;
    float startHeight; // above 0: he starts in the air
    bool rangedWeapon;
    std::vector<Phase> phases;
    // What State() must return after the last phase; the field below is the state underneath it.
    // Sprinting in flight, for example, is FlySprint over Fly.
    MoveState state;
    MoveState defMoveState;
};
} // namespace

// The hero on open ground, driven through the input channels only, one physics step at a time.
class PlayerTest : public testing::Test
{
protected:
    void SetUp() override { Start(Vector3::Zero); }

    // Kept apart from SetUp so that a derived fixture can prepare the scene first or choose
    // another starting point.
    void Start(const Vector3& at)
    {
        GameObject& rig = runner.GetScene().CreateGameObject("CameraInput");
        rig.AddComponent<ThirdPersonInput>();
        channels = &rig.AddComponent<InputManager>();
        runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        // One metre thick and centred at -0.5, so its top lies at height 0.
        MakeSolid(runner, "Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        // Created after the managers and the ground, so that they are there when he starts.
        hero = Instantiate("Player", at, Quaternion::Identity);
        ASSERT_NE(hero, nullptr);
        player = hero->GetComponent<Player>();
        driver = hero->GetComponent<AnimationController>();
        // Switched on for all tests of this fixture, since many of them take off through the Fly
        // channel.
        driver->UseSuperFly = true;
        runner.Step(0.02f);
    }

    // Hold({}) picks this overload too; the empty list lets go of everything. It builds a vector
    // so that the call goes to the overload below and not back to itself.
    void Hold(std::initializer_list<InputType> held) { Hold(std::vector<InputType>(held)); }
    void Hold(const std::vector<InputType>& held)
    {
        // Cleared first, so the list is the complete set of held channels and not an addition to
        // the last one.
        channels->ResetInputArray();
        for (InputType kind : held)
        {
            InputManager::Input& input = channels->GetInput(kind);
            input.Valid = true;
            // Move carries a stick vector, here fully forward with length 1; the other channels
            // carry a plain true.
            if (kind == InputType::Move)
                input.Value = Vector2(0.0f, 1.0f);
            else
                input.Value = true;
        }
    }

    void Run(const std::vector<Phase>& phases)
    {
        for (const Phase& phase : phases)
        {
            // A channel held in one phase is let go in the next unless it is listed again, which
            // is how a row expresses a fresh press.
            Hold(phase.held);
            runner.Step(phase.steps, 0.02f);
        }
    }

    // Returns the hero's own stat by reference, so tests can change it as well as read it.
    CharacterStat& Stamina() { return player->stats->stamina; }

    HeadlessRunner runner;
    LogCapture log;
    InputManager* channels = nullptr;
    GameObject* hero = nullptr;
    Player* player = nullptr;
    AnimationController* driver = nullptr;
};

class PlayerMoveStates : public PlayerTest, public testing::WithParamInterface<MoveStateCase>
{
protected:
    // Empty on purpose: the base version would start him at the origin, while here the row decides
    // the height and the test body calls Start.
    void SetUp() override {}
};

const InputType Fly = InputType::Fly;
const InputType Sprint = InputType::Sprint;
const InputType Aim = InputType::Aim;
const InputType Crouch = InputType::Crouch;
const InputType Stick = InputType::Move; // pushed forward

// One step is 0.02 s; a flight toggle needs more than 0.3 s since the last and a fresh press.
const MoveStateCase MoveStateCases[] = {
    {"NothingHeldStandsInDefault", 0, false, {{10, {}}}, MoveState::Default, MoveState::Default},
    {"HeldFlyTogglesOnce", 0, false, {{40, {Fly}}, {1, {}}}, MoveState::Fly, MoveState::Fly},
    {"ASecondPressAfterTheDelayLands",
     0,
     false,
     {{5, {Fly}}, {20, {}}, {2, {Fly}}, {1, {}}},
     MoveState::Default,
     MoveState::Default},
    {"ASecondPressTooSoonDoesNothing",
     0,
     false,
     {{5, {Fly}}, {5, {}}, {4, {Fly}}, {1, {}}},
     MoveState::Fly,
     MoveState::Fly},
    {"APressTooSoonTogglesOnceHeldPastTheDelay",
     0,
     false,
     {{5, {Fly}}, {5, {}}, {20, {Fly}}, {1, {}}},
     MoveState::Default,
     MoveState::Default},
    {"SprintOnTheGround", 0, false, {{10, {Stick, Sprint}}}, MoveState::Sprint, MoveState::Default},
    {"SprintInTheAirIsDefault", 20, false, {{10, {Stick, Sprint}}}, MoveState::Default, MoveState::Default},
    {"SprintInFlight", 0, false, {{3, {Fly}}, {5, {Stick, Sprint}}}, MoveState::FlySprint, MoveState::Fly},
    {"SprintWithFlyStillHeldIsNoSprint",
     0,
     false,
     {{3, {Fly}}, {5, {Fly, Sprint}}},
     MoveState::Default,
     MoveState::Fly},
    {"Crouch", 0, false, {{5, {Crouch}}}, MoveState::Crouch, MoveState::Default},
    {"AimBeatsCrouch", 0, true, {{5, {Aim, Crouch}}}, MoveState::Aim, MoveState::Default},
    {"AimWithoutARangedWeaponIsNoAim", 0, false, {{5, {Aim, Crouch}}}, MoveState::Crouch, MoveState::Default},
    {"AimInFlight", 0, true, {{3, {Fly}}, {5, {Aim}}}, MoveState::FlyAim, MoveState::Fly},
    {"SprintBeatsAim", 0, true, {{5, {Stick, Sprint, Aim}}}, MoveState::Sprint, MoveState::Default},
    {"CrouchDuringAPendingToggleKeepsTheState",
     0,
     false,
     {{3, {Fly}}, {3, {Fly, Crouch}}},
     MoveState::Default,
     MoveState::Fly},
};

// Timing of the second press: in ASecondPressAfterTheDelayLands it comes 25 steps, or 0.5 s, after
// the first toggle and lands him. In ASecondPressTooSoonDoesNothing it comes after 0.2 s and is
// let go before 0.3 s have passed, so he flies on. Held beyond that point, the same early press
// does toggle, once.
TEST_P(PlayerMoveStates, FollowTheHeldChannels)
{
    const MoveStateCase& row = GetParam();
    Start(Vector3(0, row.startHeight, 0));
    ASSERT_NO_FATAL_FAILURE();
    if (row.rangedWeapon)
    {
        // Equipped before the phases run, because aiming counts only with a ranged weapon in hand.
        RangedWeapon& gun = hero->AddComponent<RangedWeapon>();
        gun.AttackDistance = 50.0f; // a gun complete enough to start without complaints
        gun.Muzzle = &hero->GetTransform();
        hero->GetComponent<WeaponController>()->CurrentWeapon = &gun;
    }
    Run(row.phases);
    EXPECT_EQ(player->State(), row.state);
    EXPECT_EQ(player->defMoveState, row.defMoveState);
    // A row that starts 20 m up means nothing once he has landed. Its ten steps last 0.2 s, too
    // short for that fall.
    if (row.startHeight > 0)
    {
        EXPECT_FALSE(driver->AnimOnGround()) << "the row means him still in the air";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerMoveStates, testing::ValuesIn(MoveStateCases),
                         [](const testing::TestParamInfo<MoveStateCase>& info) { return info.param.name; });

TEST_F(PlayerTest, SprintWithTooLittleStaminaIsIgnoredAndTheBarBlinks)
{
    CountingDisplay& bar = runner.GetScene().CreateGameObject("StaminaBar").AddComponent<CountingDisplay>();
    Stamina().StatDisplay = &bar;
    // SetAmount takes a change, not a new value: from 100 the argument is -99.7, which leaves 0.3.
    Stamina().SetAmount(0.3f - Stamina().Current);
    ASSERT_NEAR(Stamina().Current, 0.3f, 1e-4f);
    // Lowering the stamina may itself have notified the bar, so counting starts afresh here.
    bar.changes = 0;
    Hold({Stick, Sprint});
    runner.Step(5, 0.02f);
    EXPECT_EQ(player->State(), MoveState::Default);
    EXPECT_FALSE(player->CurrentInputs().sprint);
    EXPECT_EQ(bar.changes, 5) << "a blink every step the sprint is refused";
    EXPECT_NEAR(Stamina().Current, 0.3f, 1e-4f) << "no cost, and no refill while sprint is held";
}

TEST_F(PlayerTest, SprintCostsItsRateAndStaminaRefillsOnlyAfterTheRest)
{
    ASSERT_NEAR(Stamina().Max, 100.0f, 1e-4f);
    Hold({Stick});
    runner.Step(50, 0.02f); // up to running speed
    // Takes half the bar away, so that there is stamina to spend on the sprint and room in which a
    // refill can be seen.
    Stamina().SetAmount(-50.0f);
    const float before = Stamina().Current;
    Hold({Stick, Sprint});
    runner.Step(50, 0.02f);
    // 50 steps are exactly one second, so the loss equals the rate per second.
    EXPECT_NEAR(before - Stamina().Current, player->StaminaPerSprint, 0.02f) << "one second of sprint";
    // The delay is held near its full 1.5 s while he sprints, so the rest counts from the end of
    // the sprint.
    EXPECT_GT(player->StaminaRefillDelay, 1.4f);

    Hold({});
    runner.Step(70, 0.02f); // 1.4 s of rest
    const float rested = Stamina().Current;
    EXPECT_NEAR(rested, before - player->StaminaPerSprint, 0.02f) << "no refill before 1.5 s";
    runner.Step(50, 0.02f);
    // The rest is now 2.4 s long, 0.9 s past the delay. At 100 / 60, or about 1.67 a second, that
    // refills roughly 1.5, well over the 0.5 asked for.
    EXPECT_GT(Stamina().Current, rested + 0.5f) << "refilling at a sixtieth of the bar a second";
}

TEST_F(PlayerTest, AJumpCostsStaminaAndRestartsTheRest)
{
    runner.Step(20, 0.02f); // settled on the ground
    const float before = Stamina().Current;
    // Held for ten steps, yet the check below expects the price of a single jump.
    Hold({InputType::Jump});
    runner.Step(10, 0.02f);
    Hold({});
    float highest = 0.0f;
    for (int step = 0; step < 20; ++step)
    {
        runner.Step(0.02f);
        highest = std::max(highest, hero->GetTransform().GetPosition().y);
    }
    EXPECT_GT(highest, 0.5f) << "the jump left the ground";
    EXPECT_NEAR(before - Stamina().Current, player->StaminaPerJump, 1e-3f);
    EXPECT_GT(player->StaminaRefillDelay, 1.0f);
}

struct WalkFactorCase
{
    const char* name;
    bool walkByDefault;
    bool walkHeld;
    float length;
};

class PlayerWalkFactor : public PlayerTest, public testing::WithParamInterface<WalkFactorCase>
{
};

// The Walk key swaps the default pace, so he runs when the two settings agree and walks when they
// differ. The stick's length is 1, which makes the expected length the factor itself.
const WalkFactorCase WalkFactorCases[] = {
    {"RunsByDefault", false, false, 1.0f},
    {"WalkKeyWalks", false, true, 0.5f},
    {"WalkByDefaultWalks", true, false, 0.5f},
    {"WalkByDefaultKeyRuns", true, true, 1.0f},
};

TEST_P(PlayerWalkFactor, ScalesTheMoveVector)
{
    player->WalkByDefault = GetParam().walkByDefault;
    std::vector<InputType> held = {Stick};
    if (GetParam().walkHeld)
        held.push_back(InputType::Walk);
    Hold(held);
    runner.Step(0.02f);
    EXPECT_NEAR(player->MoveVector().Magnitude(), GetParam().length, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerWalkFactor, testing::ValuesIn(WalkFactorCases),
                         [](const testing::TestParamInfo<WalkFactorCase>& info) { return info.param.name; });

TEST_F(PlayerTest, TheMoveChannelRunsHimForward)
{
    Hold({Stick});
    // Two seconds to reach full speed, kept out of the measurement. The 50 steps after it are one
    // second, so the metres covered equal the speed in m/s.
    runner.Step(100, 0.02f);
    const float start = hero->GetTransform().GetPosition().z;
    runner.Step(50, 0.02f);
    EXPECT_NEAR(hero->GetTransform().GetPosition().z - start, 6.0f, 0.5f) << "the run's 6 m/s, no camera: +z";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

struct FallCase
{
    const char* name;
    float speed; // m/s down at the landing
    float mass;  // kg
    bool inWater;
    float damage;
    bool knockedDown;
};

class PlayerFall : public PlayerTest, public testing::WithParamInterface<FallCase>
{
};

// Damage = (speed - 10)^2 x mass / 75 beyond 10 m/s; water takes any landing.
const FallCase FallCases[] = {
    {"AtTheThresholdNothing", 10.0f, 70.0f, false, 0.0f, false},
    {"HalfAMetreASecondPastAt75kg", 10.5f, 75.0f, false, 0.25f, true},
    {"TwentyAt70kg", 20.0f, 70.0f, false, 93.333f, true},
    {"IntoWaterNothing", 20.0f, 70.0f, true, 0.0f, false},
};

// Traced for 20 m/s at 70 kg: 10 m/s beyond the threshold, squared is 100, times 70 / 75 gives
// 93.333. At 10.5 m/s and 75 kg it is 0.25 x 1 = 0.25, little harm but still a knock-down. At
// exactly 10 the excess is 0 and nothing happens.
TEST_P(PlayerFall, HurtsBeyondTheThresholdAndKnocksASurvivorDown)
{
    const FallCase& row = GetParam();
    hero->GetComponent<Rigidbody>()->SetMass(row.mass);
    const float before = player->Health->Current;
    // Set by hand, with no step between here and the landing in which the game could update it.
    player->IsInWater = row.inWater;
    ASSERT_TRUE(driver->OnFallImpactCallback) << "the driver's landing reaches the player";
    // Hands the landing speed straight to the callback, down being negative, so no real fall is
    // needed.
    driver->OnFallImpactCallback(Vector3(0.0f, -row.speed, 0.0f));
    EXPECT_NEAR(before - player->Health->Current, row.damage, 1e-3f);
    EXPECT_EQ(player->GetCurrentRagdoll() != nullptr, row.knockedDown);
    EXPECT_FALSE(player->Dead);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerFall, testing::ValuesIn(FallCases),
                         [](const testing::TestParamInfo<FallCase>& info) { return info.param.name; });

// With superhero landings nothing hurts; a hard one explodes, though not within 2 s of the level's
// load nor within 0.5 s of the last.
TEST_F(PlayerTest, SuperheroLandingsExplodeOnlyPastTheGatesAndNeverHurt)
{
    GameObject& blast = runner.GetScene().CreateGameObject("Blast");
    // Made inactive before the probe is added, so that the template itself does not enter the
    // list; only copies that come to life do.
    blast.SetActive(false);
    blast.AddComponent<BlastProbe>();
    BlastProbe::taken.clear();
    player->LandingExplosionPrefab = &blast;
    player->UseSuperLandingExplosion = true;
    driver->useSuperheroLandings = true;
    // Called after the flags change, so that the landings below go by the new settings.
    player->UpdateOnFallImpact();
    const Vector3 hard(0.0f, -30.0f, 0.0f);
    // Looks the callback up at each call instead of keeping a copy, so it uses whichever one the
    // driver holds at that moment.
    auto land = [&](const Vector3& velocity) { driver->OnFallImpactCallback(velocity); };

    land(hard);
    EXPECT_TRUE(BlastProbe::taken.empty()) << "just after the level's load";
    // 100 steps are 2 s, and together with the step in Start they take the clock just past the
    // gate.
    runner.Step(100, 0.02f);
    ASSERT_GT(Time::TimeSinceLevelLoad(), 2.0f);
    land(Vector3(20.0f, -4.9f, 0.0f));
    EXPECT_TRUE(BlastProbe::taken.empty()) << "only the vertical speed counts, and 4.9 is under 5";
    land(hard);
    ASSERT_EQ(BlastProbe::taken.size(), 1u);
    const Vector3 at = hero->GetTransform().GetPosition();
    EXPECT_NEAR(BlastProbe::taken[0].x, at.x, 1e-4f);
    EXPECT_NEAR(BlastProbe::taken[0].y, 0.03f, 1e-3f) << "on the ground, lifted by the offset";
    runner.Step(20, 0.02f);
    land(hard);
    EXPECT_EQ(BlastProbe::taken.size(), 1u) << "0.4 s after the last";
    // 0.6 s counts from the landing that exploded. The refused one at 0.4 s does not restart the
    // wait, or only 0.2 s would have passed and this landing would be refused as well.
    runner.Step(10, 0.02f);
    land(hard);
    EXPECT_EQ(BlastProbe::taken.size(), 2u) << "0.6 s after the last";
    EXPECT_EQ(player->Health->Current, player->Health->Max);
    EXPECT_EQ(player->GetCurrentRagdoll(), nullptr);
}

// The HUD's warning panel, in place before the hero starts, as the game's HUD is.
class PlayerDangerTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        GameObject& hud = runner.GetScene().CreateGameObject("DangerIndicator");
        panel = &runner.GetScene().CreateGameObject("Panel");
        panel->GetTransform().SetParent(&hud.GetTransform());
        line = &panel->AddComponent<Text>();
        indicator = &hud.AddComponent<DangerIndicator>();
        indicator->Panel = panel;
        indicator->WarningText = line;
        // Hidden from the start, so a panel seen active later was raised by the flight.
        panel->SetActive(false);
        Start(Vector3::Zero);
    }

    GameObject* panel = nullptr;
    Text* line = nullptr;
    DangerIndicator* indicator = nullptr;
};

// Flying above the driver's height limit hurts at its rate and raises the warning; back on foot the
// warning goes.
TEST_F(PlayerDangerTest, TooHighToFlyHurtsAndWarnsUntilHeLands)
{
    driver->MaxHigh = -1.0f; // the street itself lies above it
    const float before = player->Health->Current;
    Hold({Fly});
    runner.Step(0.02f); // takes off: too high from the next step on
    Hold({});
    runner.Step(10, 0.02f);
    ASSERT_TRUE(player->IsFlying());
    // Ten steps of 0.02 s at 25 a second make 5. The tolerance allows for one step more or less,
    // which is 0.5.
    EXPECT_NEAR(before - player->Health->Current, 10 * 25.0f * 0.02f, 0.51f) << "25 a second";
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(line->GetText(), "You are too hight. \xD0\xA1ome down!") << "a Cyrillic capital Es";

    runner.Step(20, 0.02f); // past the toggle's 0.3 s
    Hold({Fly});
    runner.Step(0.02f);
    Hold({});
    runner.Step(2, 0.02f);
    // Read two steps after the second toggle, so harm from the last moments of flight is not
    // counted against him on foot.
    const float landed = player->Health->Current;
    runner.Step(10, 0.02f);
    ASSERT_FALSE(player->IsFlying());
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_GE(player->Health->Current, landed) << "no harm on foot, only his regeneration";
}

// The flight's wind plays at the effects volume, louder the faster he goes, and falls silent with
// the game's sound; on landing the source is the footsteps' again.
TEST_F(PlayerTest, TheFlightSoundFollowsThePaceAndTheEffectsVolume)
{
    SoundManager& sound = SoundManager::Instance();
    AudioSource& source = *hero->GetComponent<AudioSource>();
    Hold({Fly});
    runner.Step(0.02f);
    Hold({Stick});
    runner.Step(50, 0.02f);
    ASSERT_TRUE(player->IsFlying());
    ASSERT_TRUE(source.IsPlaying());
    // A source without a clip gives an empty name, which fails the next check instead of
    // dereferencing null.
    const std::string clip = source.GetClip() ? source.GetClip()->GetName() : "";
    EXPECT_TRUE(clip == "FlyWind1" || clip == "FlyWind2") << clip;
    // Pace is the larger of the forward and sideways amounts, and height is his share of the
    // driver's limit. With pace 0.8, height 0.5 and an effects volume of 0.5, the volume is (0.8 +
    // 0.25) x 0.5 = 0.525 and the pitch 0.8 + 0.1875 = 0.9875. The volume is capped at 1.
    const float pace = std::max(std::abs(driver->GetForwardAmount()), std::abs(driver->GetStrafeAmount()));
    const float height = hero->GetTransform().GetPosition().y / driver->MaxHigh;
    ASSERT_GT(pace, 0.5f);
    EXPECT_NEAR(source.GetVolume(), std::min(1.0f, (pace + height * height) * sound.GetSoundValue()), 0.02f);
    EXPECT_NEAR(source.GetPitch(), pace + 0.75f * height * height, 0.02f);

    sound.SetGameSoundMuted(true);
    // The volume is set during a step, so muting shows only after one has run.
    runner.Step(0.02f);
    EXPECT_EQ(source.GetVolume(), 0.0f) << "muted with the game's sound";
    sound.SetGameSoundMuted(false);
    runner.Step(0.02f);
    EXPECT_GT(source.GetVolume(), 0.0f);

    Hold({});
    runner.Step(20, 0.02f);
    Hold({Fly});
    runner.Step(0.02f);
    Hold({});
    runner.Step(0.02f);
    ASSERT_FALSE(player->IsFlying());
    EXPECT_FALSE(source.IsPlaying()) << "the wind stops on landing";
    // The wind bends the pitch of a source that the footsteps share, so it has to be back at 1 for
    // them.
    EXPECT_EQ(source.GetPitch(), 1.0f);
}

// The reset channel is a debug key: held, it brings him back every step.
TEST_F(PlayerTest, HeldResetResurrectsEveryStep)
{
    Hold({InputType::Reset});
    // He is killed again before each step. A reset that acted only on the press would pass step 0
    // and fail at step 1.
    for (int step = 0; step < 3; ++step)
    {
        player->Dead = true;
        player->Health->Current = 0.0f;
        runner.Step(0.02f);
        EXPECT_FALSE(player->Dead) << "step " << step;
        EXPECT_EQ(player->Health->Current, player->Health->Max) << "step " << step;
    }
}

// The hero under the game's camera rig: its on-foot mode and configurations, its input manager.
class PlayerCameraTest : public testing::Test
{
protected:
    // Adds no input manager of its own, since the rig brings one. The camera's target is set by
    // hand once the hero exists.
    void SetUp() override
    {
        runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
        MakeSolid(runner, "Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
        rig.Start();
        hero = Instantiate("Player", Vector3::Zero, Quaternion::Identity);
        ASSERT_NE(hero, nullptr);
        player = hero->GetComponent<Player>();
        rig.manager->SetCameraTarget(&hero->GetTransform());
        runner.Step(0.02f);
    }

    // The rig's preset clears the channels every frame: a held button is written before each step.
    void StepHolding(InputType held, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            InputManager::Input& input = rig.inputManager->GetInput(held);
            input.Valid = true;
            input.Value = true;
            runner.Step(0.02f);
        }
    }

    HeadlessRunner runner;
    // Built from the runner, so it has to be declared after it.
    CameraRig rig{runner};
    GameObject* hero = nullptr;
    Player* player = nullptr;
};

// The movement state is Aim in both cases; the difference shows only in the camera's mode,
// MeleeAim while the gun is silent and Aim while it fires.
TEST_F(PlayerCameraTest, AimingAGunThatIsNotFiringIsMeleeAimAndFiringItIsAim)
{
    RangedWeapon& gun = hero->AddComponent<RangedWeapon>();
    hero->GetComponent<WeaponController>()->CurrentWeapon = &gun;
    // Goes through the preset, because a channel written by hand would be cleared with the next
    // frame.
    rig.preset->aim = true;
    runner.Step(5, 0.02f);
    EXPECT_EQ(player->State(), MoveState::Aim);
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "MeleeAim");

    // Brings state and camera back to Default first, so that the Aim checked below comes from
    // firing and not from the earlier aiming.
    rig.preset->aim = false;
    runner.Step(5, 0.02f);
    EXPECT_EQ(player->State(), MoveState::Default);
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "Default");

    StepHolding(InputType::Fire, 5);
    EXPECT_EQ(player->State(), MoveState::Aim) << "a shot aims";
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "Aim");
}

struct LookCase
{
    const char* name;
    Vector3 view; // the camera's forward; the body faces +z
    Vector3 look;
};

class PlayerLookVector : public PlayerCameraTest, public testing::WithParamInterface<LookCase>
{
};

// Ahead or to the side the view is his look; behind him it is mirrored to his front, so the head never
// turns round.
const LookCase LookCases[] = {
    {"Ahead", {0, 0, 1}, {0, 0, 1}},
    {"AheadAndDown", {0, -0.6f, 0.8f}, {0, -0.6f, 0.8f}},
    {"Beside", {1, 0, 0}, {1, 0, 0}},
    {"Behind", {0, 0, -1}, {0, 0, 1}},
    {"BehindToTheLeft", {-0.6f, 0, -0.8f}, {-0.6f, 0, 0.8f}},
    {"BehindAndUp", {0, 0.6f, -0.8f}, {0, 0.6f, 0.8f}},
};

// The body faces +z, so mirroring only turns a negative z positive and leaves x and y alone:
// (-0.6, 0, -0.8) becomes (-0.6, 0, 0.8). A view straight to the side has z 0 and stays as it is.
TEST_P(PlayerLookVector, FollowsTheViewMirroredToHisFront)
{
    hero->GetTransform().SetRotation(Quaternion::Identity);
    // No step runs between this and the look, so the rig has no chance to turn the eye back.
    rig.Eye().SetRotation(Quaternion::LookRotation(GetParam().view));
    const Vector3 look = player->LookVector();
    EXPECT_NEAR(look.x, GetParam().look.x, 1e-4f);
    EXPECT_NEAR(look.y, GetParam().look.y, 1e-4f);
    EXPECT_NEAR(look.z, GetParam().look.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerLookVector, testing::ValuesIn(LookCases),
                         [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(PlayerTest, WithoutACameraHeLooksWhereHeFaces)
{
    // A yaw of 90 degrees turns his forward axis from +z to +x.
    hero->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Vector3 look = player->LookVector();
    EXPECT_NEAR(look.x, 1.0f, 1e-4f);
    EXPECT_NEAR(look.z, 0.0f, 1e-4f);
}

struct WalkCase
{
    const char* name;
    Vector3 car;    // where the car stands; its door 1.5 m to its left
    float carSpeed; // m/s along its forward axis; it floats, so nothing slows it
    bool heroStuck; // he cannot move: only the clock can end the walk
    bool stick;     // the player pushes the stick
    float seconds;
    bool walking;
    bool seated;
};

class PlayerWalkToVehicle : public PlayerTest, public testing::WithParamInterface<WalkCase>
{
};

// Without a navigation mesh he heads straight for the door. 2 m/s is 7.2 km/h: a car that fast keeps
// restarting the clock.
const WalkCase WalkCases[] = {
    {"ReachesTheDoorAndGetsIn", {0, 0, 8}, 0.0f, false, false, 4.0f, false, true},
    {"TheStickTakesOver", {0, 0, 8}, 0.0f, false, true, 0.1f, false, false},
    {"ACarBeyond15mEndsTheWalk", {0, 0, 16}, 0.0f, false, false, 0.1f, false, false},
    {"StuckJustShortOfTenSeconds", {0, 0, 8}, 0.0f, true, false, 9.8f, true, false},
    {"StuckForTenSecondsGetsInAtOnce", {0, 0, 8}, 0.0f, true, false, 10.1f, false, true},
    {"AFastCarRestartsTheClock", {-10, 0, 8}, 2.0f, true, false, 10.5f, true, false},
};

// Ends a walk in each possible way and checks whether he is still walking and whether he is
// seated. The moving car starts at x = -10 and covers 21 m in 10.5 s, ending at x = 11. With z = 8
// it is never more than about 13.6 m from him, so the 15 m limit stays out of that row.
TEST_P(PlayerWalkToVehicle, EndsAtTheDoorByTheStickTheRangeOrTheClock)
{
    const WalkCase& row = GetParam();
    GameObject& carObject = runner.GetScene().CreateGameObject("Car");
    // Turned by 90 degrees, the car drives along +x and its left side points to +z. A car at z = 8
    // therefore has its door at z = 9.5.
    carObject.GetTransform().SetPositionAndRotation(row.car, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Rigidbody& carBody = carObject.AddComponent<Rigidbody>();
    carBody.SetUseGravity(false);
    DrivableVehicle& car = carObject.AddComponent<DrivableVehicle>();
    GameObject& door = runner.GetScene().CreateGameObject("Door");
    door.GetTransform().SetParent(&carObject.GetTransform(), false);
    door.GetTransform().SetLocalPosition(Vector3(-1.5f, 0.0f, 0.0f));
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    interactions.LastDrivableVehicle = &car;
    // A kinematic body is not moved by forces or by its velocity, so he stays put and only the
    // clock can end the walk.
    if (row.heroStuck)
        hero->GetComponent<Rigidbody>()->SetKinematic(true);
    runner.Step(0.02f);
    carBody.SetVelocity(carObject.GetTransform().GetForward() * row.carSpeed);

    player->CarToMove = &door.GetTransform();
    player->MoveToCar = true;
    Hold(row.stick ? std::vector<InputType>{Stick} : std::vector<InputType>{});
    // Adding 0.5 rounds to the nearest step. Without it a quotient just under 505 would be cut to
    // 504, which matters for rows that end close to the ten seconds.
    const int steps = static_cast<int>(row.seconds / 0.02f + 0.5f);
    bool agentSteered = false;
    // Stops at the step that ends the walk, so the checks see the result before anything else can
    // change it. The flag remembers whether the agent was enabled after any of the steps.
    for (int step = 0; step < steps && player->MoveToCar; ++step)
    {
        runner.Step(0.02f);
        agentSteered = agentSteered || hero->GetComponent<NavMeshAgent>()->IsEnabled();
    }

    EXPECT_EQ(player->MoveToCar, row.walking);
    EXPECT_EQ(interactions.inVehicle, row.seated);
    if (row.walking)
        EXPECT_LT(player->GetMoveToCarTimer(), 10.0f);
    else
    {
        runner.Step(0.02f); // a walk that ends out of range still steers to the end of its step
        EXPECT_FALSE(hero->GetComponent<NavMeshAgent>()->IsEnabled()) << "the agent rests off the walk";
    }
    if (std::string(row.name) == "ReachesTheDoorAndGetsIn")
    {
        const Vector3 feet = hero->GetTransform().GetPosition();
        const Vector3 doorAt = door.GetTransform().GetPosition();
        // DistanceForDoor is a squared distance, hence the root. His height is dropped because the
        // door lies at height 0.
        EXPECT_LE(Vector3::Distance(Vector3(feet.x, 0, feet.z), doorAt), std::sqrt(Player::DistanceForDoor));
        EXPECT_TRUE(agentSteered) << "the agent was asked the way";
        EXPECT_EQ(std::count_if(
                      log.Entries().begin(), log.Entries().end(),
                      [](const LogEntry& entry) { return entry.text.find("no path") != std::string::npos; }),
                  1)
            << "said once a walk";
    }
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerWalkToVehicle, testing::ValuesIn(WalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });
