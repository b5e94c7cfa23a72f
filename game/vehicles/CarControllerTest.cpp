/*
 * Checks the car controller from outside: a headless runner steps the frames, scripted axes stand
 * for the pedals, and the tests read back gears, wheel torques, pitch, sounds, sparks and pool
 * counts. The fixture first builds the templates for controller, car model and sounds; a test that
 * alters a template does so before Drive(), which seats the player and hands back the controller
 * in use. DriveAt() then holds the speed by hand, so the gear and torque rules can be tested apart
 * from the pull. Tables of cases cover the thresholds, single tests the order of events such as
 * getting out.
 */
#include "game/vehicles/CarController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

std::vector<std::pair<std::string, float>> CarClips()
{
    std::vector<std::pair<std::string, float>> clips = PointSoundRig::Clips();
    for (const char* clip : {"engine1", "engine2", "engine3", "brake"})
        clips.emplace_back(clip, 1.0f);
    clips.emplace_back("shift", 10.0f); // long, so every click is still out when the test counts
    return clips;
}

// A weightless car of four wheels in the air (no ground, no gravity), so the tests set its speed by
// hand and the wheels touch nothing unless a test lays ground under them.
class CarControllerTest : public testing::Test
{
protected:
    // Everything here is set on templates or on the parked car, before a controller is in use.
    // Tests may still change the templates until they call Drive().
    CarControllerTest()
    {
        GameObject& engine = MakeChild(runner, rig.controllerTemplate, "Engine");
        // Neither source starts by itself, so one found playing was started by the drive.
        engine.AddComponent<AudioSource>().SetPlayOnAwake(false);
        // The engine clips last one second and some drives run longer, so the source has to loop
        // to be still playing at the end.
        engine.GetComponent<AudioSource>()->SetLoop(true);
        GameObject& brake = MakeChild(runner, rig.controllerTemplate, "Brake");
        brake.AddComponent<AudioSource>().SetPlayOnAwake(false);
        rig.controller.EngineAudioSource = engine.GetComponent<AudioSource>();
        rig.controller.BrakeAudioSource = brake.GetComponent<AudioSource>();

        GameObject& modelTemplate = MakeTemplate(runner, "CarModel");
        model = &modelTemplate.AddComponent<CarSpecific>();
        model->EngineSounds = {"engine1", "engine2", "engine3"};
        model->GearShiftSound = "shift";
        model->BrakeSound = "brake";
        for (const char* name : {"TaillightLeft", "TaillightRight"})
        {
            GameObject& light = MakeChild(runner, modelTemplate, name);
            // Off to begin with, so a lit taillight in a test can only come from braking.
            light.SetActive(false);
            model->Taillights.emplace_back(&light);
        }
        rig.vehicle->VehicleSpecificPrefab = model;
        VehicleSound& sounds = MakeTemplate(runner, "CarSounds").AddComponent<VehicleSound>();
        // The vehicle's own set has a single clip, unlike the model's three. Hearing engine2 or
        // engine3 therefore shows that the model's clips took precedence.
        sounds.EngineSounds = {"engine1"};
        rig.vehicle->SoundsPrefab = &sounds;

        SteeringWheels& steering = rig.object.AddComponent<SteeringWheels>();
        for (const Vector3& at : {Vector3(-0.8f, -0.5f, 1.3f), Vector3(0.8f, -0.5f, 1.3f),
                                  Vector3(-0.8f, -0.5f, -1.3f), Vector3(0.8f, -0.5f, -1.3f)})
        {
            WheelCollider& wheel = MakeChild(runner, *rig.wheels, "Wheel", at).AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheels.push_back(&wheel);
            // Only the two front wheels, at z = 1.3, steer; all four are kept in the fixture's
            // list for the torque checks.
            if (at.z > 0.0f)
                steering.Wheels.emplace_back(&wheel);
        }
    }

    // Seats the player and returns the controller now driving the car. The check is an EXPECT
    // because gtest's ASSERT macros need a function returning void.
    CarController& Drive()
    {
        rig.vehicle->Drive(rig.player);
        CarController* car = rig.Driven();
        EXPECT_NE(car, nullptr);
        return *car;
    }

    // The controls for the next frame.
    void SetControls(float throttle, float steer = 0.0f)
    {
        // Keyed to the current frame count. DriveAt() writes the axes once and relies on them
        // holding for all the frames it then runs.
        const int frame = runner.GetRuntime().GetTime().frameCount;
        script.SetAxis(frame, "Vertical", throttle);
        script.SetAxis(frame, "Horizontal", steer);
    }

    // Frames of one physics step each, the car held at the speed.
    void DriveAt(float speedKmh, float throttle, float seconds, float steer = 0.0f)
    {
        SetControls(throttle, steer);
        // The margin absorbs the rounding of the summed steps: without it, 1.0 s could run a 51st
        // frame and a one-step drive might not stay at one.
        for (float time = 0.0f; time < seconds - 1e-4f; time += Step)
        {
            const Vector3 forward = rig.vehicle->GetTransform().GetForward();
            const Vector3 velocity = Body().GetVelocity();
            // Swaps only the forward part of the velocity and keeps the sideways and vertical
            // parts, so a car on the ground can still settle. At 20 km/h the forward part becomes
            // 5.56 m/s. Done before each step, it keeps the pull of one step from adding up over
            // the next.
            Body().SetVelocity(velocity - forward * Vector3::Dot(velocity, forward) +
                               forward * (speedKmh / 3.6f));
            runner.Step(1, Step);
        }
    }

    // Ground under the wheels and the weight of a car on them.
    void LayGround()
    {
        // The box is 0.2 high and centred at -0.1, so its top lies at height 0.
        GameObject& ground = runner.GetScene().CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -0.1f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 0.2f, 200});
        Body().SetMass(1500.0f);
        Body().SetUseGravity(true);
    }

    // Looked up on each call instead of being stored, as the body belongs to the vehicle.
    Rigidbody& Body() { return *rig.vehicle->GetMainRigidbody(); }
    AudioSource& Engine(CarController& car) { return *car.EngineAudioSource.Get(); }

    // Members are built in this order and destroyed in reverse. The clip folder comes before the
    // runner and so outlives it; the rigs and the script are built from the runner and must stay
    // below it.
    TestAudioFolder audio{"car-controller-audio", CarClips()};
    HeadlessRunner runner;
    TestProfileStore store{"car-controller"};
    VehicleRig<DrivableCar, CarController> rig{runner};
    PointSoundRig pointSounds{runner};
    ScriptedInput script{runner.GetRuntime()};
    // The template, not the copy shown on a driven car; for that one ask GetCarSpecific().
    CarSpecific* model = nullptr;
    std::vector<WheelCollider*> wheels;
};

// With a top speed of 100 km/h the last gear keeps 30 per cent, and the other 70 km/h spread over
// five gears make 14 each. Traction starts at 0, not 1, so a new controller has to ease into its
// pull.
TEST_F(CarControllerTest, GearsShareSeventyPerCentOfTheTopSpeedAndPauseBetweenShifts)
{
    CarController& car = Drive();

    EXPECT_FLOAT_EQ(car.CalcMaxSpeed(false), 100.0f);
    EXPECT_FLOAT_EQ(car.CalcMaxSpeed(true), 50.0f);
    EXPECT_FLOAT_EQ(car.SpeedToNextGear(), 14.0f);
    EXPECT_NEAR(car.ShiftGearTimeOut(), 1.1905f, 1e-4f);
    EXPECT_EQ(car.CurrentGear(), 0);
    EXPECT_FLOAT_EQ(car.GearEffect(), 0.0f);
}

struct GearPhase
{
    float speed; // km/h
    float throttle;
    float seconds;
    int gear; // after the phase
};

// The phases run back to back on one car: gear, pause and traction carry over from each phase to
// the next.
struct GearCase
{
    const char* name;
    std::vector<GearPhase> phases;
};

// One gear is 14 km/h wide and each change waits 1.19 s.
const GearCase GearCases[] = {
    {"UpThroughTheGearsAboveTheirTops",
     {{20, 1, 1.0f, 1}, {20, 1, 1.3f, 2}, {28, 1, 2.0f, 2}, {28.5f, 1, 1.3f, 3}}},
    {"DownOnlyHalfAGearBelow", {{20, 1, 2.5f, 2}, {7.1f, 1, 2.0f, 2}, {6.9f, 1, 1.3f, 1}}},
    {"NoShiftOnALightPedal", {{20, 0.19f, 3.0f, 0}, {20, -0.19f, 3.0f, 0}, {20, 0.2f, 1.0f, 1}}},
    {"NoShiftWhileStanding", {{20, 1, 2.5f, 2}, {0.05f, 1, 2.0f, 2}, {-0.05f, 1, 2.0f, 2}}},
    {"ReversingGoesBackToTheFirst", {{20, 1, 2.5f, 2}, {-5, -1, 0.1f, 0}}},
};

class GearRamp : public CarControllerTest, public testing::WithParamInterface<GearCase>
{
};

TEST_P(GearRamp, FollowsTheSpeedWithItsPauseAndHysteresis)
{
    CarController& car = Drive();
    int phase = 0;
    for (const GearPhase& step : GetParam().phases)
    {
        DriveAt(step.speed, step.throttle, step.seconds);
        EXPECT_EQ(car.CurrentGear(), step.gear) << "after phase " << phase;
        ++phase;
    }
}

// The row's name becomes part of the test's name, so it must be unique within its table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ramps, GearRamp, testing::ValuesIn(GearCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The speed drops to 10 km/h after the shift because that lies below gear 1's top of 14: no second
// upshift can halve the traction again while it recovers. The first second falls inside the 1.19 s
// pause, the next one runs past it.
TEST_F(CarControllerTest, AnUpshiftHalvesTheTractionWhichEasesBack)
{
    CarController& car = Drive();
    DriveAt(20, 1, Step);
    ASSERT_EQ(car.CurrentGear(), 1);
    const float justAfter = car.GearEffect();
    EXPECT_GT(justAfter, 0.5f);
    EXPECT_LT(justAfter, 0.52f);

    DriveAt(10, 1, 1.0f); // within the pause after the shift nothing changes
    EXPECT_FLOAT_EQ(car.GearEffect(), justAfter);
    DriveAt(10, 1, 1.0f);
    EXPECT_GT(car.GearEffect(), justAfter);
}

struct TorqueCase
{
    const char* name;
    float speed; // km/h
    float throttle;
    bool braking;
    float motor; // N·m on each wheel
    float brake;
};

// 0.02 s × 30000 N·m shared by four wheels is 150 N·m at full throttle.
const TorqueCase TorqueCases[] = {
    {"Driving", 30, 1, false, 150, 0},
    {"CrawlingBackIsNoBraking", 0.9f, -1, false, -150, 0},
    {"ReverseAgainstTheTravelBrakes", 5, -1, true, 0, 800000},
    {"ForwardWhileRollingBackBrakes", -5, 1, true, 0, 800000},
    {"HalfThrottle", 10, 0.5f, false, 75, 0},
};

class WheelTorques : public CarControllerTest, public testing::WithParamInterface<TorqueCase>
{
};

// A single step is enough for the torques to reach the wheels. Motor and brake are both checked,
// since a braking wheel must have no drive left and a driven one no brake.
TEST_P(WheelTorques, DriveOrLockTheWheels)
{
    CarController& car = Drive();
    const TorqueCase& row = GetParam();

    DriveAt(row.speed, row.throttle, Step);

    EXPECT_EQ(car.IsBraking(), row.braking);
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_NEAR(wheel->motorTorque, row.motor, 1e-3f);
        EXPECT_FLOAT_EQ(wheel->brakeTorque, row.brake);
    }
}

INSTANTIATE_TEST_SUITE_P(Torques, WheelTorques, testing::ValuesIn(TorqueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Half throttle leaves 75 N·m on the wheel, where full throttle would write 150. Finding 75 again
// at the cap shows the torque was not written at all, rather than written with the same value.
TEST_F(CarControllerTest, AtTheCapTheWheelsKeepTheirLastTorques)
{
    Drive();
    DriveAt(50, 0.5f, Step);
    const float lastMotor = wheels[0]->motorTorque;

    DriveAt(100, 1, Step);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, lastMotor);
    DriveAt(-50, -1, Step); // reversing stops at half the top speed
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, lastMotor);

    DriveAt(-49, -1, Step);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, -150.0f);
    DriveAt(100, -1, Step); // a pedal against the travel always acts
    EXPECT_FLOAT_EQ(wheels[0]->brakeTorque, 800000.0f);
}

// The first second builds up traction, so the missing pull cannot be put down to a share of zero.
// The last step bypasses DriveAt(), which would reset the speed and hide a pull; the spin is
// cleared first, so any turning found comes from that step.
TEST_F(CarControllerTest, ACarOnItsRoofIsNotPulledButStillTurns)
{
    rig.object.GetTransform().SetRotation(Quaternion::Euler(0, 0, 180));
    CarController& car = Drive();
    DriveAt(5, 1, 1.0f);
    ASSERT_GT(car.GearEffect(), 0.0f);
    Body().SetAngularVelocity(Vector3::Zero);

    SetControls(1, 1);
    runner.Step(1, Step);

    EXPECT_NEAR(car.CalcSpeedKmh(), 5.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(Body().GetAngularVelocity(), rig.object.GetTransform().GetUp()), 0.0f);
}

// The counterpart of the car on its roof: again the last step runs without the speed being held,
// and here the pull must show as a gain of more than 0.05 km/h.
TEST_F(CarControllerTest, GroundedTheCarIsPulledForward)
{
    LayGround();
    CarController& car = Drive();
    DriveAt(5, 1, 1.0f);
    ASSERT_TRUE(car.OnGround());

    SetControls(1);
    runner.Step(1, Step);

    EXPECT_GT(car.CalcSpeedKmh(), 5.05f);
}

// Switching the engine off does not stick while the car is driven: the next step turns it on
// again, so a caller that wants it off has to repeat the call.
TEST_F(CarControllerTest, ABurningCarsIgnitionOffLastsUntilTheNextStep)
{
    CarController& car = Drive();
    car.DisableEngine();
    EXPECT_FALSE(car.IsEngineEnabled());

    runner.Step(1, Step);

    EXPECT_TRUE(car.IsEngineEnabled());
}

TEST_F(CarControllerTest, GearStateSurvivesThePoolAndANewControllerStartsAfresh)
{
    CarController& first = Drive();
    DriveAt(20, 1, 2.5f);
    ASSERT_EQ(first.CurrentGear(), 2);
    const float traction = first.GearEffect();
    rig.vehicle->GetOut();

    CarController& again = Drive();
    // The gear checks below mean something only if the pool handed back the very same controller.
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(again.CurrentGear(), 2);
    EXPECT_FLOAT_EQ(again.GearEffect(), traction);

    // A second car's controller is a fresh copy while the first one is out.
    VehicleRig<DrivableCar, CarController> other{runner};
    // Both cars now draw on one template. With a template of its own the second car would get
    // another controller anyway, and the test would prove nothing.
    other.vehicle->VehicleControllerPrefab = &rig.controllerTemplate;
    other.vehicle->Drive(other.player);
    CarController* fresh = other.Driven();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, &first);
    EXPECT_EQ(fresh->CurrentGear(), 0);
    EXPECT_FLOAT_EQ(fresh->GearEffect(), 0.0f);
}

// Two gear changes give two clicks: the first clip set on entering the car makes none, and the
// extra second in gear 2 adds none.
TEST_F(CarControllerTest, EachEngineClipChangePlaysTheShiftClickOnce)
{
    CarController& car = Drive();
    EXPECT_EQ(Engine(car).GetClip()->GetName(), "engine1");

    DriveAt(20, 1, 2.5f); // gears 1 and 2: clips engine2 and engine3
    DriveAt(20, 1, 1.0f);

    std::vector<std::string> clicks;
    for (const std::string& clip : pointSounds.Playing(rig.pools))
        if (clip == "shift")
            clicks.push_back(clip);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(Engine(car).GetClip()->GetName(), "engine3");
    EXPECT_TRUE(Engine(car).IsPlaying());
}

// The lights are read from the model in use, as the template's own stay off. The second drive
// presses the pedal along the travel, which has to put them out again.
TEST_F(CarControllerTest, BrakingLightsTheTaillightsAndSquealsOnlyOnTheGround)
{
    CarController& car = Drive();
    CarSpecific* shown = car.GetCarSpecific();
    ASSERT_NE(shown, nullptr);

    DriveAt(30, -1, Step);

    EXPECT_TRUE(shown->Taillights[0]->IsActiveSelf());
    EXPECT_TRUE(shown->Taillights[1]->IsActiveSelf());
    EXPECT_FALSE(car.BrakeAudioSource->IsPlaying()); // in the air the squeal stops at once

    DriveAt(30, 1, Step);
    EXPECT_FALSE(shown->Taillights[0]->IsActiveSelf());
}

// One row for each way the pitch is chosen. From 0.7, a tenth of the way to 0.4 gives 0.67; in the
// air, 0.03 of the way to 0.75 gives 0.7015.
struct PitchCase
{
    const char* name;
    float throttle;
    bool releaseFirst; // a step with the pedal up before
    float expected;    // from the start pitch of 0.7 (after a release, from the released step's pitch)
};

// At 10 km/h in the first gears: low 0.4, high 1.5; one step lerps by 5 × 0.02 toward the goal.
const PitchCase PitchCases[] = {
    {"BrakingFallsToLow", -1, false, 0.7f + (0.4f - 0.7f) * 0.1f},
    {"ReleasedFallsToLow", 0, false, 0.7f + (0.4f - 0.7f) * 0.1f},
    {"InTheAirDriftsToHalfTheHigh", 1, false, 0.7f + (0.75f - 0.7f) * 0.03f},
};

class EnginePitch : public CarControllerTest, public testing::WithParamInterface<PitchCase>
{
};

TEST_P(EnginePitch, TakesItsBranch)
{
    CarController& car = Drive();
    // The expected values are all lerped from this pitch, so a different start would make them
    // meaningless.
    ASSERT_FLOAT_EQ(Engine(car).GetPitch(), CarController::StartPitch);

    DriveAt(10, GetParam().throttle, Step);

    EXPECT_NEAR(Engine(car).GetPitch(), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Branches, EnginePitch, testing::ValuesIn(PitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Near standstill the goal is the low pitch of 0.4, and one second brings the note within 0.01 of
// it. The jump to 60 km/h must raise the pitch in a single step without passing the high of 1.5.
TEST_F(CarControllerTest, OnTheGroundThePitchFollowsTheSpeedAndCatchesUpAfterARelease)
{
    LayGround();
    CarController& car = Drive();
    DriveAt(0.05f, 1, 1.0f); // settles on its wheels; steady pitch is the goal itself
    ASSERT_TRUE(car.OnGround());
    const float steady = Engine(car).GetPitch();
    EXPECT_NEAR(steady, 0.4f, 0.01f);

    DriveAt(0.05f, 0, Step);
    const float released = Engine(car).GetPitch();
    EXPECT_LE(released, steady);
    DriveAt(60, 1, Step); // the goal jumps; catching up moves a tenth of the way, within low and high
    const float caught = Engine(car).GetPitch();
    EXPECT_GT(caught, released);
    EXPECT_LE(caught, 1.5f);
}

struct ScratchCase
{
    const char* name;
    Vector3 velocity; // relative, the contact normal being +x
    int sparks;
};

const ScratchCase ScratchCases[] = {
    {"GrazingAlongTheWall", {-0.5f, 0, 3.1f}, 1},
    {"HeadOn", {-8, 0, 0}, 0},
    {"TooSlowAlongIt", {-0.5f, 0, 2.9f}, 0},
    {"SteepAngle", {-4, 0, 3.1f}, 0},
};

class ScratchSparks : public CarControllerTest, public testing::WithParamInterface<ScratchCase>
{
};

TEST_P(ScratchSparks, FlyOnlyOnAGraze)
{
    GameObject& sparks = MakeTemplate(runner, "Sparks");
    rig.controller.ScratchParticles = &sparks;
    CarController& car = Drive();
    Collision contact;
    contact.relativeVelocity = GetParam().velocity;
    contact.contacts.push_back({{1, 1, 1}, {1, 0, 0}});
    // Driving already holds objects from the pools, so the sparks are counted as a difference.
    const int before = rig.pools.GetItemInUseCount();

    car.Particles(contact);

    EXPECT_EQ(rig.pools.GetItemInUseCount() - before, GetParam().sparks);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ScratchSparks, testing::ValuesIn(ScratchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped after getting out: with no door to wait for, the whole return happens inside
// GetOut(), and everything taken from the pools is back.
TEST_F(CarControllerTest, WithoutADoorAnimatorTheControllerIsDoneAtOnce)
{
    Drive();
    rig.vehicle->GetOut();

    EXPECT_EQ(rig.vehicle->GetOldController(), nullptr);
    EXPECT_TRUE(rig.substrate->IsActiveSelf());
    EXPECT_EQ(rig.pools.GetItemInUseCount(), 0);
}

TEST_F(CarControllerTest, WithADoorAnimatorTheControllerIsDoneAfterTheDoorCloses)
{
    // Put on the template before Drive(), so the model in use has an animator too. Its parameters
    // carry the names CarSpecific uses for its door.
    model->CarAnimator = &model->GetGameObject().AddComponent<Animator>();
    model->CarAnimator->SetController(AnimatorControllerReader::Read(
        R"({"parameters": [{"name": "EnterInCar", "type": "Bool"}, {"name": "LeftOpen", "type": "Trigger"}],
            "layers": [{"states": [{"name": "Closed"}]}]})",
        "Doors"));
    Drive();
    rig.vehicle->GetOut();

    // 145 steps are 2.9 s, just short of the model's 3 s door time; ten more reach 3.1 s.
    runner.Step(145, Step);
    EXPECT_NE(rig.vehicle->GetOldController(), nullptr); // 2.9 s: the door still closes
    EXPECT_FALSE(rig.substrate->IsActiveSelf());
    runner.Step(10, Step);
    EXPECT_EQ(rig.vehicle->GetOldController(), nullptr);
    EXPECT_TRUE(rig.substrate->IsActiveSelf());
}

// The model has the base component only. The drive runs 125 steps, so a complaint made on each
// step would be counted many times; gears work without a car model, while the engine's pitch is
// left alone.
TEST_F(CarControllerTest, AModelThatIsNoCarLogsOnceAndTheCarStillDrives)
{
    VehicleSpecific& plainModel = MakeTemplate(runner, "Crate").AddComponent<VehicleSpecific>();
    rig.vehicle->VehicleSpecificPrefab = &plainModel;
    LogCapture log;

    CarController& car = Drive();
    DriveAt(20, 1, 2.5f);

    int complaints = 0;
    for (const LogEntry& entry : log.Entries())
        complaints +=
            entry.level == LogLevel::Error && entry.text.find("is no car model") != std::string::npos;
    EXPECT_EQ(complaints, 1);
    EXPECT_EQ(car.GetCarSpecific(), nullptr);
    EXPECT_EQ(car.CurrentGear(), 2);
    EXPECT_FLOAT_EQ(Engine(car).GetPitch(), 1.0f); // no engine note model: the source's own pitch
}
} // namespace
