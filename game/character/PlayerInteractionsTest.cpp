/*
 * Drives a hero through getting into, riding, leaving and dying in vehicles, and checks the state
 * he and the vehicle are left in. Most tests are tables: a row names a vehicle kind, an optional
 * change to the scene and the expected outcome, and one test body runs all the rows. Make puts a
 * vehicle of the asked kind in place of the ready-made car, the test makes it the chosen one or
 * gets him in, and the scene is then stepped in frames of 0.02 s. Time is therefore counted in
 * steps: 50 make a second, and the waits are picked to fall just before or just after the
 * manager's time constants. Flags held in statics and singletons are shared by the tests, so their
 * values are part of a test's setup.
 */
#include "game/character/PlayerInteractionsManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerVehicleTestKit.h"
#include "game/character/SuperKick.h"
#include "game/character/WaterSensor.h"
#include "game/population/DriverStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/GPSManager.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMech.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/HelicopterController.h"

#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// A water sensor the test soaks by hand: no water volume decides for it.
class SoakedSensor : public WaterSensor
{
protected:
    // Left empty so that the InWater value written by SoakIn stays as written while the scene is
    // stepped.
    void CheckSurface() override {}
};

// A controller that will not let him out: the exit counts as a crash.
class RefusingController : public VehicleController
{
public:
    bool EnabledToExit() override { return false; }
};

// A kind the get-in button does not take: it has no entering step of its own.
class TestBoat : public DrivableVehicle
{
public:
    // Boat has no row that seats him through the button: the entry table expects no walk and no
    // seat, and the exit table gets him in through the GetIn helper instead.
    VehicleType GetVehicleType() override { return VehicleType::Boat; }
};

// KindName uses an enumerator's value as an index into its list of names, so a kind added or moved
// here needs the same change there.
enum class Kind
{
    Car,
    RefusingCar,
    Motorbike,
    Bicycle,
    Tank,
    Copter,
    Mech,
    Boat
};

// The fixture's car is put away; a vehicle of the kind stands in its place, beside the hero.
class PlayerInteractionsTest : public PlayerVehicleTest
{
public:
    // The GPS is made before a test body runs, so the seating and exit tests can read from
    // IsEnabled whether the ridden vehicle switched it on or off.
    PlayerInteractionsTest()
    {
        gps = &runner.GetScene().CreateGameObject("GPS").AddComponent<GPSManager>();
    }

    // Returns a vehicle of the kind standing at the middle of the scene. The caller still has to
    // choose it or get him in, since nothing here sets LastDrivableVehicle.
    DrivableVehicle& Make(Kind kind)
    {
        // Switching the ready-made car off and emptying the candidates go together: a candidate
        // left in the list could still be picked by the manager's periodic choice in place of the
        // new vehicle.
        car->GetGameObject().SetActive(false);
        interactions->ClearNearestVehicle();
        const Vector3 at(0, 0.8f, 0);
        switch (kind)
        {
        case Kind::Car:
            return MakeVehicle<DrivableCar>("OtherCar", at);
        case Kind::RefusingCar: {
            // Refused, he is put out at once, the room beside the car measured as for the fixture's
            // car. With none measured he stood at its centre, inside its weightless box, and how the
            // solver threw the two apart decided whether it came back to knock him down.
            DrivableCar& refusing = MakeVehicle<DrivableCar, RefusingController>("RefusingCar", at);
            refusing.ExitLeftMinDistance = car->ExitLeftMinDistance;
            refusing.ExitRightMinDistance = car->ExitRightMinDistance;
            return refusing;
        }
        case Kind::Motorbike:
            return MakeVehicle<DrivableMotorcycle>("Motorbike", at);
        case Kind::Bicycle:
            return MakeVehicle<DrivableBike>("Bicycle", at);
        case Kind::Tank:
            return MakeVehicle<DrivableTank>("Tank", at);
        case Kind::Copter:
            return MakeVehicle<DrivableHelicopter, HelicopterController>("Helicopter", at);
        case Kind::Mech:
            return MakeVehicle<DrivableMech>("Mech", at);
        case Kind::Boat:
            return MakeVehicle<TestBoat>("Boat", at);
        }
        // The switch returns for every enumerator, so this line serves just a value outside the
        // enum and gives the function a result on all paths.
        return *car;
    }

    // Gives the vehicle a sensor that reports water from the start. The flag is set before the
    // sensor is handed over, so the vehicle is not given a dry one first.
    void SoakIn(DrivableVehicle& vehicle)
    {
        SoakedSensor& sensor = vehicle.GetGameObject().AddComponent<SoakedSensor>();
        sensor.currSurfaceStatePack.InWater = true;
        vehicle.SetWaterSensor(&sensor);
    }

    // Moves the transform and the physics body together. With one of them left behind, the two
    // would disagree about where he stands when the next physics step runs.
    void PutHeroAt(const Vector3& position)
    {
        hero.hero.GetTransform().SetPosition(position);
        hero.body.SetPosition(position);
    }

    GPSManager* gps = nullptr;
};

// One way of pressing the get-in button. A row expects a walk (walksTo of 0 or more), a seat at
// once, or neither, which is a refusal: walksTo is -1 and both flags are false.
struct EntryCase
{
    const char* name;
    Kind kind;
    std::function<void(PlayerInteractionsTest&, DrivableVehicle&)> arrange;
    int walksTo;   // the entry he starts walking to; -1: no walk
    bool seated;   // seated at once
    bool obstacle; // the vehicle carves the way to its door
};

// Across the vehicle from x = 1.8, with the vehicle at x = 0. From here a motorbike is entered by
// its entry 1 instead of entry 0.
const Vector3 OtherSide(-1.8f, 0, 0);

const EntryCase EntryCases[] = {
    {"Car", Kind::Car, {}, 0, false, true},
    {"MotorbikeFromItsRight", Kind::Motorbike, {}, 0, false, true},
    {"MotorbikeFromItsLeft", Kind::Motorbike,
     [](PlayerInteractionsTest& test, DrivableVehicle&) { test.PutHeroAt(OtherSide); }, 1, false, true},
    {"MotorbikeOnItsSide", Kind::Motorbike,
     [](PlayerInteractionsTest&, DrivableVehicle& bike) {
         // A roll of 80 degrees leaves the bike's up with cos 80 = 0.17 of its length along the
         // world's up. That is under FallenBikeUpShare (0.2), so the bike counts as lying down and
         // has to be lifted.
         bike.GetTransform().SetRotation(Quaternion::Euler(0, 30, 80));
     },
     0, false, true},
    {"Bicycle", Kind::Bicycle,
     [](PlayerInteractionsTest&, DrivableVehicle& bike) {
         // Pitch 10, heading 30, roll 25: three different angles, so a levelling that cleared or
         // mixed up the wrong one would show. The roll alone is to go.
         bike.GetTransform().SetRotation(Quaternion::Euler(10, 30, 25));
     },
     0, false, true},
    {"Tank", Kind::Tank, {}, -1, true, false},
    {"Copter", Kind::Copter,
     [](PlayerInteractionsTest&, DrivableVehicle& copter) {
         // Tilted 15 degrees to its side, so the levelling has something to undo; an upright
         // helicopter would pass that check untouched.
         copter.GetTransform().SetRotation(Quaternion::Euler(0, 0, 15));
     },
     0, false, true},
    {"CopterInWater", Kind::Copter, [](PlayerInteractionsTest& test, DrivableVehicle& copter) { test.SoakIn(copter); },
     -1, false, false},
    {"Mech", Kind::Mech, {}, -1, true, false},
    {"MechDuringAMassacre", Kind::Mech,
     [](PlayerInteractionsTest&, DrivableVehicle&) { GameEventManager::Instance().MassacreTaskActive = true; }, -1,
     false, false},
    {"Boat", Kind::Boat, {}, -1, false, false},
};

class PlayerEntry : public PlayerInteractionsTest, public testing::WithParamInterface<EntryCase>
{
};

// Presses the button once and reads the result with no step in between, so what is checked is the
// work of GetIntoVehicle itself and not of the walk that follows.
TEST_P(PlayerEntry, EachKindIsTakenItsOwnWay)
{
    const EntryCase& entry = GetParam();
    DrivableVehicle& vehicle = Make(entry.kind);
    // A row with {} holds an empty std::function, and calling one throws std::bad_function_call,
    // hence the test before the call.
    if (entry.arrange)
        entry.arrange(*this, vehicle);
    runner.Step(2, 0.02f);
    // Set after the steps, so that a choice the manager makes during them cannot replace it.
    interactions->LastDrivableVehicle = &vehicle;
    // Position and heading are read after the vehicle has had its two steps, so any settling on
    // the ground is not taken for the lift or turn the button causes.
    const Vector3 before = vehicle.GetTransform().GetPosition();
    const float yaw = vehicle.GetTransform().GetEulerAngles().y;

    interactions->GetIntoVehicle();

    EXPECT_EQ(hero.player.MoveToCar, entry.walksTo >= 0);
    if (entry.walksTo >= 0)
    {
        // walksTo is used as an index, which is why this check sits behind the test that it is not
        // -1.
        EXPECT_EQ(hero.player.CarToMove.Get(), vehicle.VehiclePoints.EnterFromPositions[entry.walksTo].Get());
    }
    EXPECT_EQ(interactions->inVehicle, entry.seated);
    EXPECT_EQ(interactions->Obstacles().size(), entry.obstacle ? 1u : 0u);
    EXPECT_EQ(hero.player.rootModel->IsActiveSelf(), !entry.seated) << "nothing of him shows inside, only inside";
    if (entry.seated)
    {
        EXPECT_EQ(hero.hero.GetTransform().GetParent(), &vehicle.GetTransform());
        EXPECT_NE(vehicle.GetController(), nullptr);
    }
    const Transform& pose = vehicle.GetTransform();
    const Rigidbody& body = *vehicle.GetComponent<Rigidbody>();
    switch (vehicle.GetVehicleType())
    {
    case VehicleType::Motorbike:
        // Just the row lying at 80 degrees expects the 1 m of FallenBikeLift. A bike that already
        // stands must keep its height to within 0.1 mm, so the lift may not be applied to all
        // motorbikes.
        EXPECT_NEAR(pose.GetPosition().y - before.y, std::string(entry.name) == "MotorbikeOnItsSide" ? 1.0f : 0.0f,
                    1e-4f)
            << "a fallen bike is lifted a metre";
        // A dot product above 0.999 allows a lean of about 2.5 degrees.
        EXPECT_GT(Vector3::Dot(pose.GetUp(), Vector3::Up), 0.999f) << "and stood up";
        EXPECT_NEAR(pose.GetEulerAngles().y, yaw, 0.01f) << "heading where it did";
        EXPECT_TRUE(body.GetConstraints() & FreezeRotationZ);
        EXPECT_LT(body.GetVelocity().Magnitude(), 1e-4f);
        break;
    case VehicleType::Bicycle:
    case VehicleType::Copter:
        // The helicopter in water is refused, so its tilt is not expected to be levelled.
        if (entry.walksTo < 0)
            break;
        // The expected rotation is built from the vehicle's present pitch, the heading from before
        // the call and a roll of zero. Comparing whole rotations by their angle avoids trouble
        // with Euler angles that wrap, such as 0 and 360.
        EXPECT_NEAR(Quaternion::Angle(pose.GetRotation(), Quaternion::Euler(pose.GetEulerAngles().x, yaw, 0)),
                    0.0f, 0.05f)
            << "its roll levelled, pitch and heading kept";
        // The bicycle keeps its roll locked so it stays up while he walks to it; the helicopter is
        // levelled but must not be locked.
        EXPECT_EQ((body.GetConstraints() & FreezeRotationZ) != 0, vehicle.GetVehicleType() == VehicleType::Bicycle);
        break;
    default:
        break;
    }
}

// GoogleTest builds the test's name from this string, so a row's name has to be unique in its
// table and made of letters, digits or underscores. The other tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerEntry, testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeatingCase
{
    const char* name;
    Kind kind;
    bool riderSeated; // a living NPC driver still sits there
    int slideTo;      // the entry his last slide ends on
    bool gps;
    bool seatDelayed; // his seat shows only once the rider has climbed off
};

// Entry 3 is the spot for dragging a driver out, used when a car is taken with its driver inside.
// A motorbike with its rider still ends on entry 0, but his seat shows late. Of these kinds the
// motorbike is the one without a GPS.
const SeatingCase SeatingCases[] = {
    {"Car", Kind::Car, false, 0, true, false},
    {"CarWithItsDriver", Kind::Car, true, 3, true, false},
    {"Motorbike", Kind::Motorbike, false, 0, false, false},
    {"MotorbikeWithItsRider", Kind::Motorbike, true, 0, false, true},
    {"Bicycle", Kind::Bicycle, false, 0, true, false},
};

class PlayerSeating : public PlayerInteractionsTest, public testing::WithParamInterface<SeatingCase>
{
};

// Follows one entry from the door to the driven vehicle: first the slide and the GPS, then his
// visible seat, then the buttons. The steps add up, so a wait changed in the middle shifts the
// later checks.
TEST_P(PlayerSeating, HeSlidesOntoHisEntryWithTheVehiclesGpsAndHisSeat)
{
    const SeatingCase& seating = GetParam();
    DrivableVehicle& vehicle = Make(seating.kind);
    if (seating.riderSeated)
    {
        // A child with a DummyDriver that has its model is what makes the vehicle count as still
        // driven; forceEnter is expected to be true for exactly these rows.
        GameObject& rider = Child(vehicle.GetGameObject(), "DummyDriver", Vector3::Zero);
        rider.AddComponent<DummyDriver>().initedDriverModel = &Child(rider, "SeatedModel", Vector3::Zero);
    }
    runner.Step(2, 0.02f);
    // The shift measures 0.5 squared metres, above the 0.1 of SlideArrival, so a slide from beside
    // the entry point has some way to go instead of ending where it starts.
    PutHeroAt(Feet() + Vector3(0.5f, 0, 0.5f)); // a little off the door

    GetIn(vehicle);

    EXPECT_EQ(interactions->forceEnter, seating.riderSeated);
    EXPECT_FALSE(interactions->MovePlayerToVehicle) << "the slide ended";
    // Compared with the entry point itself and not with SlideArrival as a tolerance: coming near
    // ends the slide, but he has to finish on the point.
    EXPECT_EQ(Feet(), vehicle.VehiclePoints.EnterFromPositions[seating.slideTo]->GetPosition());
    EXPECT_EQ(gps->IsEnabled(), seating.gps);
    GameObject& seat = hero.player.InitiatedDriverStatus->GetGameObject();
    // 90 steps are 1.8 s and the next 10 bring it to 2.0 s; with the time spent getting in, the
    // two checks fall on either side of GetInMotorcycleAnimationLength (2 s).
    runner.Step(90, 0.02f);
    EXPECT_EQ(seat.IsActiveSelf(), !seating.seatDelayed) << "1.9 s after getting on";
    runner.Step(10, 0.02f);
    EXPECT_TRUE(seat.IsActiveSelf()) << "2.1 s";
    // 90 + 10 + 160 steps make 5.2 s, just past the 5 s of waitingTimeForVehicleButtons.
    runner.Step(160, 0.02f);
    EXPECT_TRUE(interactions->GetOutVehicleButton->IsActiveSelf()) << "5 s after getting in";
    EXPECT_FALSE(interactions->GetInVehicleButton->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerSeating, testing::ValuesIn(SeatingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One condition that must stop the get-in button. A row shuts a single gate and leaves the others
// open, so a failure points to that condition.
struct GateCase
{
    const char* name;
    std::function<void(PlayerInteractionsTest&)> close; // shuts this one gate
};

const GateCase GateCases[] = {
    {"NoVehicleChosen", [](PlayerInteractionsTest& test) { test.interactions->LastDrivableVehicle = nullptr; }},
    {"Blending", [](PlayerInteractionsTest& test) { test.hero.driver.StartTweak(); }},
    {"AlreadyInside", [](PlayerInteractionsTest& test) { test.interactions->inVehicle = true; }},
    {"Sliding", [](PlayerInteractionsTest& test) { test.interactions->MovePlayerToVehicle = true; }},
    {"VehicleTooFast", [](PlayerInteractionsTest& test) { test.Drive(DrivableVehicle::MaxSpeedToEnter); }},
    {"Kicking", [](PlayerInteractionsTest&) { SuperKick::isInKickState = true; }},
    {"InTheAir",
     [](PlayerInteractionsTest& test) {
         // He is raised 6 m and given 0.06 s, enough steps for his ground state to be updated and
         // far too few for him to come down.
         test.PutHeroAt(Vector3(1.8f, 6, 0));
         test.runner.Step(3, 0.02f);
     }},
    {"HeroSwitchedOff", [](PlayerInteractionsTest& test) { test.hero.player.SetEnabled(false); }},
};

class PlayerGate : public PlayerInteractionsTest, public testing::WithParamInterface<GateCase>
{
};

// Presses the button twice: once with all gates open, to prove that the walk would start, and once
// with the row's gate shut. Without the first press a row could pass because something else kept
// him from walking.
TEST_P(PlayerGate, AnyClosedGateKeepsHimWhereHeIs)
{
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero.player.MoveToCar) << "every gate open: he walks to the door";
    // Clears what the first press left behind, the walk and the carving car; otherwise the checks
    // at the end would see the first press and not the second.
    hero.player.MoveToCar = false;
    interactions->RemoveObstacles();

    GetParam().close(*this);
    interactions->GetIntoVehicle();
    // The kick flag is static and outlives the test's scene, so it is put back before the checks
    // for the sake of the tests that run afterwards.
    SuperKick::isInKickState = false;

    EXPECT_FALSE(hero.player.MoveToCar);
    EXPECT_TRUE(interactions->Obstacles().empty());
}

INSTANTIATE_TEST_SUITE_P(Gates, PlayerGate, testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Enters and leaves by the two instant calls and checks that the second undoes the first: parent,
// driver, controller, seat and GPS.
TEST_F(PlayerInteractionsTest, AnInstantSeatAndAnInstantExitMakeARoundTrip)
{
    LogCapture log; // the built car has no seat skeleton: said, and he sits unblended
    interactions->InstantEnterVehicle(*car, false);

    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), &car->GetTransform());
    ASSERT_NE(car->CurrentDriver.Get(), nullptr);
    EXPECT_EQ(car->CurrentDriver.Get(), hero.player.InitiatedDriverStatus.Get());
    EXPECT_TRUE(gps->IsEnabled()) << "a car has its GPS";
    EXPECT_TRUE(interactions->NearestVehicles().empty());
    // While he drives, his position for the rest of the game is the vehicle's own, exactly, and
    // not that of his body in the seat.
    EXPECT_EQ(interactions->GetPlayerPosition(), car->GetTransform().GetPosition());
    runner.Step(260, 0.02f);
    EXPECT_TRUE(interactions->GetOutVehicleButton->IsActiveSelf()) << "5 s later";
    EXPECT_FALSE(interactions->GetInVehicleButton->IsActiveSelf());

    interactions->InstantExitVehicle();

    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(car->CurrentDriver.Get(), nullptr);
    EXPECT_EQ(hero.player.InitiatedDriverStatus.Get(), nullptr) << "his seat went back to its pool";
    EXPECT_EQ(car->GetController(), nullptr);
    EXPECT_FALSE(gps->IsEnabled());
    EXPECT_TRUE(hero.player.IsEnabled());
    const Vector3 up = hero.hero.GetTransform().GetUp();
    EXPECT_GT(up.y, 0.999f) << "standing upright";
    // The vehicle stays remembered after the exit, so LastDrivableVehicle being set does not mean
    // that he is riding; inVehicle tells that.
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), car);

    interactions->InstantExitVehicle(); // on foot already: nothing
    EXPECT_FALSE(interactions->inVehicle);
}

// A model switch takes him out of whatever he rides: standing on his own, seen, his skeleton his own.
class PlayerInstantExit : public PlayerInteractionsTest, public testing::WithParamInterface<Kind>
{
};

TEST_P(PlayerInstantExit, OutAtOnceHeStandsVisibleWithHisOwnSkeleton)
{
    DrivableVehicle& vehicle = Make(GetParam());
    runner.Step(2, 0.02f);
    interactions->LastDrivableVehicle = &vehicle;
    interactions->GetIntoVehicle(); // tanks and mechs seat him at once, hidden
    // The kinds entered by a walk have merely started it at this point, so GetIn completes the
    // entry. Calling it for a tank or mech would get him in a second time.
    if (!interactions->inVehicle)
        GetIn(vehicle);
    ASSERT_TRUE(interactions->inVehicle);
    // Taken while he rides, when a vehicle such as a bicycle may have his skeleton under its own
    // rig. The same object must be back under his root model after the exit.
    Transform& skeleton = *hero.player.GetMetarig();

    interactions->InstantExitVehicle();

    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(hero.player.rootModel->IsActiveSelf());
    EXPECT_EQ(skeleton.GetParent(), &hero.player.rootModel->GetTransform());
    EXPECT_EQ(vehicle.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(vehicle.GetController(), nullptr);
}

std::string KindName(const testing::TestParamInfo<Kind>& info)
{
    // In the order of Kind, including the kinds this suite does not run, because the value is used
    // as a plain index.
    static const char* const names[] = {"Car", "RefusingCar", "Motorbike", "Bicycle", "Tank", "Copter", "Mech", "Boat"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerInstantExit,
                         testing::Values(Kind::Car, Kind::Motorbike, Kind::Bicycle, Kind::Tank, Kind::Copter,
                                         Kind::Mech),
                         KindName);

// Checks that becoming the car moves nothing of him: no parent, no slide, hips where they were.
// His place and the hips' parent are recorded first, as the values to compare with.
TEST_F(PlayerInteractionsTest, ATransformerTakesHisCarFormWhereHeStands)
{
    hero.player.IsTransformer = true;
    const Vector3 at = Feet();
    Transform& hips = *hero.player.GetHips();
    Transform* hipsParent = hips.GetParent();
    // The button's state is recorded instead of assumed, because the check is that the entry
    // leaves it alone, whichever state that was. The 5.2 s stepped later outlast the 5 s wait, so
    // a delayed change would show too.
    const bool getInShown = interactions->GetInVehicleButton->IsActiveSelf();

    interactions->InstantEnterVehicle(*car, true);
    runner.Step(5, 0.02f);

    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_EQ(car->CurrentDriver.Get(), hero.player.InitiatedDriverStatus.Get());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr) << "he is the vehicle: never its child";
    EXPECT_FALSE(interactions->MovePlayerToVehicle);
    EXPECT_EQ(hips.GetParent(), hipsParent);
    EXPECT_LT(Vector3::Distance(Feet(), at), 0.01f);
    runner.Step(260, 0.02f);
    EXPECT_EQ(interactions->GetInVehicleButton->IsActiveSelf(), getInShown) << "his buttons are not these";
    EXPECT_FALSE(interactions->GetOutVehicleButton->IsActiveSelf());
}

// How he left: the get-out clip at the door, put beside at once, a jump off, or a jump into a
// ragdoll that may stand up.
enum class Exit
{
    Animated,
    Unanimated,
    Jump,
    JumpToRagdoll,
    // The kind has no way out of its own. Just the shared results are checked, such as the freed
    // seat and the returned hips, and nothing is asked about a get-out clip or his parent.
    CommonStepsOnly
};

struct ExitCase
{
    const char* name;
    Kind kind;
    float speed; // m/s of the vehicle's body when he leaves
    std::function<void(PlayerInteractionsTest&, DrivableVehicle&)> arrange;
    Exit exit;
    bool isRagdoll = false; // the vehicle threw him off itself
};

// The cast is unchecked, so this may be used in rows whose kind is a DrivableCar.
void NoExitAnimation(PlayerInteractionsTest&, DrivableVehicle& vehicle)
{
    static_cast<DrivableCar&>(vehicle).HasExitAnim = false;
}

void SinkDeep(PlayerInteractionsTest&, DrivableVehicle& vehicle)
{
    vehicle.DeepInWater = true;
}

// Needs a helicopter whose controller is in place, which is why the test applies a row's change
// after he has got in: a left vehicle has a null controller.
void TakeOff(PlayerInteractionsTest&, DrivableVehicle& vehicle)
{
    static_cast<HelicopterController*>(vehicle.GetController())->IsGrounded = false;
}

// The speeds sit on both sides of the limits and show that the limit itself belongs to the faster
// case: a car at 14.9 plays its clip and at 15.0 he jumps; a motorbike at 19 lets him jump and at
// 20 ends in a ragdoll. A missing exit clip, deep water or a refusing controller puts him beside
// the car even so.
const ExitCase ExitCases[] = {
    {"CarJustBelowFifteen", Kind::Car, 14.9f, {}, Exit::Animated},
    {"CarAtFifteen", Kind::Car, 15.0f, {}, Exit::JumpToRagdoll},
    {"CarAtFifteenWithoutExitAnimation", Kind::Car, 15.0f, NoExitAnimation, Exit::Unanimated},
    {"CarRefusingTheExit", Kind::RefusingCar, 0.0f, {}, Exit::Unanimated},
    {"CarDeepInWater", Kind::Car, 15.0f, SinkDeep, Exit::Unanimated},
    {"MotorbikeJustBelowSeven", Kind::Motorbike, 6.9f, {}, Exit::Animated},
    {"MotorbikeAtSeven", Kind::Motorbike, 7.0f, {}, Exit::Jump},
    {"MotorbikeJustBelowTwenty", Kind::Motorbike, 19.0f, {}, Exit::Jump},
    {"MotorbikeAtTwenty", Kind::Motorbike, 20.0f, {}, Exit::JumpToRagdoll},
    {"MotorbikeThatThrewHimOff", Kind::Motorbike, 25.0f, {}, Exit::Unanimated, true},
    {"Bicycle", Kind::Bicycle, 5.0f, {}, Exit::Unanimated},
    {"Tank", Kind::Tank, 5.0f, {}, Exit::Unanimated},
    {"GroundedHelicopter", Kind::Copter, 0.0f, {}, Exit::Animated},
    {"FlyingHelicopter", Kind::Copter, 10.0f, TakeOff, Exit::Jump},
    {"Mech", Kind::Mech, 2.0f, {}, Exit::Unanimated},
    {"Boat", Kind::Boat, 5.0f, {}, Exit::CommonStepsOnly},
};

class PlayerExit : public PlayerInteractionsTest, public testing::WithParamInterface<ExitCase>
{
};

// Gets him in, spoils the state the exit must repair, leaves once and checks first what holds at
// once and then, after the jump's time, whether a ragdoll replaced him.
TEST_P(PlayerExit, EachKindLetsHimOutItsOwnWayAndHandsHisHipsBack)
{
    const ExitCase& exit = GetParam();
    DrivableVehicle& vehicle = Make(exit.kind);
    runner.Step(2, 0.02f);
    interactions->LastDrivableVehicle = &vehicle;
    interactions->GetIntoVehicle(); // tanks and mechs seat him at once, hidden
    if (!interactions->inVehicle)
        GetIn(vehicle);
    ASSERT_TRUE(interactions->inVehicle);
    // Waits for the slide to end, for 50 frames (1 s) at most, so that a slide that fails to
    // finish cannot hang the test.
    for (int frame = 0; frame < 50 && interactions->MovePlayerToVehicle; ++frame)
        runner.Step(1, 0.02f);
    if (exit.arrange)
        exit.arrange(*this, vehicle);
    // As a blend leaves them: his hips under the seat's rig, which goes back to its pool.
    Transform& hips = *hero.player.GetHips();
    hips.SetParent(&vehicle.GetTransform(), true);
    const float yaw = hero.hero.GetTransform().GetEulerAngles().y;
    Rigidbody& body = *vehicle.GetComponent<Rigidbody>();
    // The roll lock is set by hand so that finding no constraints afterwards proves that the exit
    // removed them.
    body.SetConstraints(FreezeRotationZ);
    // No step runs between this and the exit, so drag or ground contact cannot change the speed;
    // that matters for rows placed exactly on a limit.
    body.SetVelocity(Vector3(0, 0, exit.speed));
    Animator& animator = *hero.driver.MainAnimator.Get();
    // Cleared first, so a true value afterwards comes from this exit.
    animator.SetBool("JumpOut", false);

    interactions->GetOutFromVehicle(exit.isRagdoll);

    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(vehicle.GetController(), nullptr) << "the vehicle is left";
    EXPECT_EQ(hero.player.InitiatedDriverStatus.Get(), nullptr) << "his seat went back to its pool";
    EXPECT_EQ(hips.GetParent(), interactions->SkeletonOfCharacter()) << "his hips are his own again";
    EXPECT_TRUE(hero.player.rootModel->IsActiveSelf()) << "he shows again";
    const bool jumps = exit.exit == Exit::Jump || exit.exit == Exit::JumpToRagdoll;
    EXPECT_EQ(animator.GetBool("JumpOut"), jumps);
    // The jumps are left out here: for them the JumpOut flag above is the check.
    if (exit.exit == Exit::Animated || exit.exit == Exit::Unanimated)
    {
        EXPECT_EQ(hero.driver.IsGettingInOrOut(), exit.exit == Exit::Animated);
    }
    if (exit.exit == Exit::Unanimated)
    {
        EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr) << "beside the vehicle at once";
    }
    if (exit.kind == Kind::Motorbike && !exit.isRagdoll)
    {
        // Both directions are tested: after a jump no constraint may remain, and after a calm exit
        // some must, so the parked bike stays up.
        EXPECT_EQ(body.GetConstraints() == RigidbodyConstraintsNone, jumps) << "a bike he leapt off falls over";
    }
    if (exit.name == std::string("FlyingHelicopter"))
    {
        EXPECT_FALSE(animator.GetBool("OnGround")) << "a leap in the air";
        // 130 steps are 2.6 s and 10 more make 2.8 s, on either side of the 2.7 s leap. DeltaAngle
        // gives the shortest turn, so headings of 350 and 10 count as 20 degrees apart and not
        // 340.
        runner.Step(130, 0.02f);
        EXPECT_LT(std::abs(Mathf::DeltaAngle(hero.hero.GetTransform().GetEulerAngles().y, yaw)), 1.0f)
            << "2.6 s: still leaping ahead";
        runner.Step(10, 0.02f);
        EXPECT_GT(std::abs(Mathf::DeltaAngle(hero.hero.GetTransform().GetEulerAngles().y, yaw)), 170.0f)
            << "2.8 s: he landed facing back";
    }
    // 60 steps are 1.2 s, longer than the car's jump of 1.05 s and the motorbike's of 0.2 s. The
    // flying helicopter's 2.7 s have already passed in the block above.
    runner.Step(60, 0.02f); // past every jump but the helicopter's
    GameObject* ragdoll = hero.player.GetCurrentRagdoll();
    EXPECT_EQ(ragdoll != nullptr, exit.exit == Exit::JumpToRagdoll);
    if (ragdoll)
    {
        EXPECT_NE(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "he may stand up";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerExit, testing::ValuesIn(ExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One death in the seat. Where ragdoll is false, as for the tank, the mech and the transformer, no
// body may appear at all.
struct DeathCase
{
    const char* name;
    Kind kind;
    float speed;
    bool ragdoll;     // he is thrown out as a body that never stands up
    bool transformer; // a robot in his car form
};

const DeathCase DeathCases[] = {
    {"Car", Kind::Car, 0.0f, true, false},
    {"CarAtFifteen", Kind::Car, 15.0f, true, false},
    {"Motorbike", Kind::Motorbike, 0.0f, true, false},
    {"FastMotorbike", Kind::Motorbike, 10.0f, true, false},
    {"MotorbikeAtTwenty", Kind::Motorbike, 20.0f, true, false},
    {"Bicycle", Kind::Bicycle, 0.0f, true, false},
    {"Helicopter", Kind::Copter, 0.0f, true, false},
    {"Tank", Kind::Tank, 0.0f, false, false},
    {"Mech", Kind::Mech, 0.0f, false, false},
    {"Transformer", Kind::Car, 0.0f, false, true},
};

class PlayerDeathInVehicle : public PlayerInteractionsTest, public testing::WithParamInterface<DeathCase>
{
};

// Kills him with one hit while he rides, watches frame by frame for the body he leaves, then waits
// for his return. Speeds that give a living hero different exits must here lead to the same kind
// of body.
TEST_P(PlayerDeathInVehicle, HeLeavesEachKindDeadAndStandsAgainOnlyAtTheHospital)
{
    const DeathCase& death = GetParam();
    DrivableVehicle& vehicle = Make(death.kind);
    runner.Step(2, 0.02f);
    interactions->LastDrivableVehicle = &vehicle;
    interactions->GetIntoVehicle();
    if (!interactions->inVehicle)
        GetIn(vehicle);
    ASSERT_TRUE(interactions->inVehicle);
    // Set after he has got in the ordinary way, so the row tests a transformer's death and not his
    // way of entering.
    hero.player.IsTransformer = death.transformer;
    vehicle.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, death.speed));

    hero.player.OnHit(DamageType::Bullet, nullptr, 1000.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_TRUE(hero.player.Dead);
    EXPECT_TRUE(deaths->dieInCar);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(hero.player.GetHips()->GetParent(), interactions->SkeletonOfCharacter());
    GameObject* first = nullptr;
    // Looks after each of 60 frames (1.2 s, past the longest jump among these rows) and not just
    // at the end, because a second body could replace the first in between.
    for (int frame = 0; frame < 60; ++frame)
    {
        runner.Step(1, 0.02f);
        GameObject* ragdoll = hero.player.GetCurrentRagdoll();
        // No body yet is no failure here: it may come after the jump. Whether one came at all is
        // checked after the loop.
        if (!ragdoll)
            continue;
        if (!first)
            first = ragdoll;
        EXPECT_EQ(ragdoll, first) << "one body only, frame " << frame;
        // The opposite of a living jump, whose ragdoll must carry a RagdollWakeUper: a dead hero's
        // body with one could get up before he is revived.
        EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "that never stands up";
    }
    EXPECT_EQ(first != nullptr, death.ragdoll);
    if (!death.transformer)
    {
        EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr);
    }
    // With the 60 frames above this makes 2.6 s since the hit, by when he must be alive again at
    // the hospital's place.
    runner.Step(70, 0.02f);
    EXPECT_FALSE(hero.player.Dead);
    EXPECT_LT(Vector3::Distance(Feet(), Vector3(-30, 0, 0)), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerDeathInVehicle, testing::ValuesIn(DeathCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Spot
{
    Vector3 offset; // from the hero
    float speed = 0.0f;
};

// One list of candidates and what a single choice makes of it: which vehicle is taken, how many
// stay in the list and whether the button shows.
struct ChoiceCase
{
    const char* name;
    std::vector<Spot> candidates; // in the order they touched him
    int chosen;                   // index of the one taken; -1: none
    std::size_t kept;             // candidates left
    bool shown;                   // the get-in button, shown before the choice
    // He is already on his way to a car door; the choice must then leave the list and the chosen
    // vehicle alone.
    bool walking = false;
    bool massacre = false;
};

// Exactly the limit, which already counts as too fast, so the rows also fix which side the limit
// belongs to.
const float Fast = DrivableVehicle::MaxSpeedToEnter;

// With two at 4 m the later one wins, so an equal distance replaces the earlier pick. A candidate
// at 5.9 m stays and one at 6 m is dropped, and losing the last one hides the button. One that is
// too fast stays listed, since it may slow down, and a massacre hides the button but keeps the
// list.
const ChoiceCase ChoiceCases[] = {
    {"NearerFirst", {{Vector3(0, 0, 3)}, {Vector3(0, 0, 5)}}, 0, 2, true},
    {"NearerSecond", {{Vector3(0, 0, 5)}, {Vector3(0, 0, 3)}}, 1, 2, true},
    {"EqualTakesTheLater", {{Vector3(0, 0, 4)}, {Vector3(0, 0, -4)}}, 1, 2, true},
    {"FarOneDroppedAmongSeveral", {{Vector3(0, 0, 3)}, {Vector3(0, 0, 7)}}, 0, 1, true},
    {"NoneOfSeveralEnterable", {{Vector3(0, 0, 3), Fast}, {Vector3(0, 0, 4), Fast}}, -1, 2, true},
    {"LoneUnenterableWithinReach", {{Vector3(0, 0, 3), Fast}}, -1, 1, true},
    {"LoneJustWithinReach", {{Vector3(0, 0, 5.9f)}}, 0, 1, true},
    {"LoneAtSixMetres", {{Vector3(0, 0, 6)}}, -1, 0, false},
    {"SeveralWhileHeWalksToACar", {{Vector3(0, 0, 3)}, {Vector3(0, 0, 7)}}, -1, 2, true, true},
    {"DuringAMassacre", {{Vector3(0, 0, 3)}}, -1, 1, false, false, true},
};

class PlayerChoice : public PlayerInteractionsTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(PlayerChoice, TheNearestEnterableVehicleWithinSixMetresIsTheOne)
{
    const ChoiceCase& choice = GetParam();
    car->GetGameObject().SetActive(false);
    interactions->ClearNearestVehicle();
    // Emptied so that a row expecting -1 finds null unless this very choice set something.
    interactions->LastDrivableVehicle = nullptr;
    interactions->GetInVehicleButton->SetActive(true);
    hero.player.MoveToCar = choice.walking;
    GameEventManager::Instance().MassacreTaskActive = choice.massacre;
    std::vector<DrivableVehicle*> vehicles;
    for (const Spot& spot : choice.candidates)
    {
        DrivableCar& candidate = MakeVehicle<DrivableCar>("Candidate", Feet() + spot.offset);
        candidate.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, spot.speed));
        interactions->NewNearestVehicle(candidate);
        interactions->NewNearestVehicle(candidate); // once only
        vehicles.push_back(&candidate);
    }

    // Called directly with no step before it, so the candidates are still at their exact offsets
    // and speeds; the row at 6 m depends on that.
    interactions->ChooseNearestVehicle();

    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), choice.chosen < 0 ? nullptr : vehicles[choice.chosen]);
    EXPECT_EQ(interactions->NearestVehicles().size(), choice.kept);
    EXPECT_EQ(interactions->GetInVehicleButton->IsActiveSelf(), choice.shown);
    // Ends the pretended walk, which has no car as its goal.
    hero.player.MoveToCar = false;
}

INSTANTIATE_TEST_SUITE_P(Candidates, PlayerChoice, testing::ValuesIn(ChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The get-in button shows 5 s after getting out with whatever it should show by then: a massacre
// that began meanwhile keeps it hidden.
TEST_F(PlayerInteractionsTest, TheGetInButtonAfterAnExitTakesTheStateOfItsMoment)
{
    GetIn();
    // 5.2 s in the seat let the get-out button appear, so that the test can see it stay up during
    // the wait after the exit.
    runner.Step(260, 0.02f);
    interactions->GetOutFromVehicle(false);
    runner.Step(100, 0.02f);
    // Begins 2 s into the wait: the state that counted when he got out no longer holds when the
    // wait ends.
    GameEventManager::Instance().MassacreTaskActive = true;
    // 100 + 145 steps are 4.9 s after the exit and 10 more make 5.1 s, on either side of the 5 s
    // wait.
    runner.Step(145, 0.02f);
    EXPECT_TRUE(interactions->GetOutVehicleButton->IsActiveSelf()) << "4.9 s: both wait";
    EXPECT_FALSE(interactions->GetInVehicleButton->IsActiveSelf());
    runner.Step(10, 0.02f);
    EXPECT_FALSE(interactions->GetInVehicleButton->IsActiveSelf()) << "5.1 s: the massacre's state";
    EXPECT_FALSE(interactions->GetOutVehicleButton->IsActiveSelf());
}

// The two buttons are switched as a pair: with one missing, the other stays as it was, although it
// is set and was asked to show.
TEST_F(PlayerInteractionsTest, MissingButtonsAreSaidAndNothingIsSwitched)
{
    interactions->GetInVehicleButton = nullptr;
    LogCapture log;

    // Asked without a wait, so a switch would be visible at once and the check below needs no
    // steps.
    interactions->SwitchInOutVehicleButtons(false, true, false);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetOutButton or GetInButton is not set"));
    EXPECT_FALSE(interactions->GetOutVehicleButton->IsActiveSelf());
}
} // namespace
