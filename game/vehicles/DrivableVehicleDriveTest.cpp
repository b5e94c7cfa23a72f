/*
 * Checks how a vehicle changes hands against a headless scene and a pool. One group of tests
 * follows the wheel from Drive through GetOut to the callback that ends the leaving, using a
 * controller that records the vehicle's state when it starts and can hold that callback back.
 * Another covers a vehicle without a controller template. The last places walls around a parked
 * vehicle and checks which way out the door check offers.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/IgnoreCollision.h"
#include "game/population/TrafficDriver.h"
#include "game/vehicles/VehicleTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down what the vehicle looked like at the moment it handed over the wheel, and may keep the
// de-initialisation's callback the way a car keeps it while its door closes.
class HandOverController : public VehicleController
{
public:
    // The recordings start at values the hand-over test does not expect, so a check on them cannot
    // pass unless Init has really run.
    bool simpleModelShownAtInit = false;
    bool trafficDriverAtInit = false;
    Faction statusFactionAtInit = Faction::NoneFaction;
    Vector3 velocityAtInit{9.0f, 9.0f, 9.0f};
    int inits = 0;
    bool keepCallback = false;
    // Filled only while keepCallback is set; the test then calls it by hand to end the leaving.
    DeInitCallback kept;

    void Reflect(FieldVisitor& visitor) override
    {
        VehicleController::Reflect(visitor);
        // The tests set this flag on rig.controller but expect its effect on the controller that
        // Driven() returns, so it has to be among the reflected fields. The recordings are left
        // out.
        visitor.Field("keepCallback", keepCallback);
    }
    void Init(::DrivableVehicle& vehicle) override
    {
        // Everything is read before the base Init runs, so the values show what Drive alone had
        // prepared by then.
        ++inits;
        simpleModelShownAtInit = vehicle.SimpleModel->IsActiveSelf();
        trafficDriverAtInit = vehicle.GetComponentInChildren<TrafficDriver>() != nullptr;
        statusFactionAtInit = vehicle.GetVehicleStatus()->Faction;
        velocityAtInit = vehicle.GetMainRigidbody()->GetVelocity();
        VehicleController::Init(vehicle);
    }
    void DeInit(DeInitCallback callback) override
    {
        // When the callback is kept, the base de-initialisation does not run at all, so the
        // vehicle stays half left until the test calls kept.
        if (keepCallback)
            kept = std::move(callback);
        else
            VehicleController::DeInit(std::move(callback));
    }
};
// Registration runs as a static initialiser, so the type is known before a fixture builds its rig
// around it.
const bool handOverType = ComponentTypes::Register<HandOverController>("HandOverController");

class DrivableVehicleDriveTest : public testing::Test
{
protected:
    // The order of these members matters: the rig is built from the runner, and the reference is
    // taken from the finished rig.
    HeadlessRunner runner;
    VehicleRig<DrivableVehicle, HandOverController> rig{runner};
    DrivableVehicle& vehicle = *rig.vehicle;
};

TEST_F(DrivableVehicleDriveTest, DriveHandsOverInTheOrderThePartsNeed)
{
    GameObject& trafficTemplate = MakeTemplate(runner, "TrafficDriverTemplate");
    trafficTemplate.AddComponent<TrafficDriver>();
    GameObject& traffic = rig.pools.GetFromPool(trafficTemplate);
    traffic.GetTransform().SetParent(&vehicle.GetTransform(), false);
    // A moving body, 5 m/s in all, so that the zero velocity recorded in Init proves that Drive
    // stopped it first.
    vehicle.GetMainRigidbody()->SetVelocity({3.0f, 0.0f, 4.0f});

    vehicle.Drive(rig.player);

    HandOverController* driven = rig.Driven();
    ASSERT_NE(driven, nullptr);
    EXPECT_EQ(&driven->GetTransform().GetParent()->GetGameObject(), &vehicle.GetGameObject());
    // Status and body are ready before the controller starts; model and traffic driver go after it.
    EXPECT_EQ(driven->statusFactionAtInit, Faction::Player);
    EXPECT_EQ(driven->velocityAtInit, Vector3::Zero);
    EXPECT_TRUE(driven->simpleModelShownAtInit);
    EXPECT_TRUE(driven->trafficDriverAtInit);
    EXPECT_FALSE(rig.simpleModel->IsActiveSelf());
    EXPECT_EQ(vehicle.GetComponentInChildren<TrafficDriver>(), nullptr);
    EXPECT_TRUE(rig.wheels->IsActiveSelf());
    EXPECT_FALSE(rig.substrate->IsActiveSelf());
    EXPECT_EQ(rig.status->CameraIgnoreMarkerCount(), 1);
    EXPECT_NE(rig.status->GetComponent<IgnoreCollision>(), nullptr);
    EXPECT_TRUE(driven->IsInitialized);
}

TEST_F(DrivableVehicleDriveTest, ASecondDriveChangesNothing)
{
    vehicle.Drive(rig.player);
    HandOverController* first = rig.Driven();
    // The player's faction changes between the two calls. Had the second Drive set up the status
    // again, it would read Gang instead of Player.
    rig.player.Faction = Faction::Gang;

    vehicle.Drive(rig.player);

    EXPECT_EQ(rig.Driven(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(rig.status->Faction, Faction::Player);
    EXPECT_EQ(rig.status->CameraIgnoreMarkerCount(), 1);
    EXPECT_EQ(rig.pools.GetItemInUseCount(), 1);
}

TEST_F(DrivableVehicleDriveTest, GetOutEmptiesTheSeatAtOnceAndParksWhenTheControllerIsDone)
{
    rig.controller.keepCallback = true;
    vehicle.Drive(rig.player);
    HandOverController* driven = rig.Driven();
    // Fills the seat by hand, so that the null check after GetOut has something to clear.
    vehicle.CurrentDriver = &rig.status->GetGameObject().AddComponent<DriverStatus>();

    vehicle.GetOut();

    EXPECT_EQ(vehicle.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(vehicle.GetController(), nullptr);
    EXPECT_EQ(vehicle.GetOldController(), driven);
    EXPECT_EQ(rig.status->Faction, Faction::NoneFaction);
    EXPECT_EQ(rig.status->CameraIgnoreMarkerCount(), 0);
    // The door is still closing: the vehicle stands on its wheels, the detailed body still shown.
    EXPECT_TRUE(rig.wheels->IsActiveSelf());
    EXPECT_FALSE(rig.simpleModel->IsActiveSelf());
    // Stops the test here if no callback was stored, since the next step calls it.
    ASSERT_TRUE(driven->kept);

    // Ends the leaving: only now do the wheels give way to the substrate, and the controller goes
    // back to the pool.
    driven->kept();

    EXPECT_FALSE(rig.wheels->IsActiveSelf());
    EXPECT_TRUE(rig.substrate->IsActiveSelf());
    EXPECT_TRUE(rig.simpleModel->IsActiveSelf());
    EXPECT_EQ(vehicle.GetOldController(), nullptr);
    EXPECT_EQ(rig.pools.GetItemInUseCount(), 0);
}

TEST_F(DrivableVehicleDriveTest, ADriverBackInBeforeTheDoorClosedKeepsTheWheels)
{
    rig.controller.keepCallback = true;
    vehicle.Drive(rig.player);
    HandOverController* first = rig.Driven();
    vehicle.GetOut();

    vehicle.Drive(rig.player);
    // The first controller finishes after a second one has taken over. Its callback must still
    // return it to the pool, but must not park a vehicle that is being driven again.
    first->kept();

    EXPECT_NE(vehicle.GetController(), nullptr);
    EXPECT_TRUE(rig.wheels->IsActiveSelf());
    EXPECT_FALSE(rig.substrate->IsActiveSelf());
    EXPECT_FALSE(rig.simpleModel->IsActiveSelf());
    // The one item left in use is the second controller; a count of 2 would mean the first was
    // never returned.
    EXPECT_EQ(rig.pools.GetItemInUseCount(), 1);
}

TEST_F(DrivableVehicleDriveTest, ResetDriverFreesTheSeatAndTheFaction)
{
    vehicle.Drive(rig.player);
    vehicle.CurrentDriver = &rig.status->GetGameObject().AddComponent<DriverStatus>();

    vehicle.ResetDriver();

    EXPECT_EQ(vehicle.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(rig.status->Faction, Faction::NoneFaction);
}

TEST(DrivableVehicleInitTest, WithoutAControllerTemplateInitSaysSoAndDriveDoesNothing)
{
    HeadlessRunner runner;
    VehicleRig<> rig{runner, {.controllerTemplate = false}};
    // Capturing starts before the van leaves the pool, because its Init reports the missing
    // template there. The two Drive calls must add no error of their own.
    LogCapture log;
    GameObject& carTemplate = MakeTemplate(runner, "Van");
    carTemplate.AddComponent<Rigidbody>();
    carTemplate.AddComponent<DrivableVehicle>();

    GameObject& van = rig.pools.GetFromPool(carTemplate);
    van.GetComponent<DrivableVehicle>()->Drive(rig.player);
    rig.vehicle->Drive(rig.player);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Van(Clone) DrivableVehicle is missing VehicleControllerPrefab"));
    EXPECT_EQ(van.GetComponent<DrivableVehicle>()->GetController(), nullptr);
    EXPECT_EQ(rig.vehicle->GetController(), nullptr);
    EXPECT_TRUE(rig.simpleModel->IsActiveSelf());
}

// The door checks: blockers stand on a static layer beside a car facing +z, whose right is +x.
struct DoorCase
{
    const char* name;
    bool leftWall;
    bool rightWall;
    bool lowRoofOverHero; // the down ray from the top of the hero's capsule meets it
    bool horizontalOnly;
    // The expected result. The offset after it is compared in unblocked rows too, where it is the
    // left exit.
    bool blocked;
    Vector3 offset;
};

// The offsets follow the exit distances: 1.5 to the left and 2.0 to the right, both set in the
// test, and 3.0 upwards, the vehicle's default.
const DoorCase DoorCases[] = {
    {"BothSidesFree", false, false, false, false, false, {-1.5f, 0, 0}},
    {"LeftBlockedGoesRight", true, false, false, false, true, {2.0f, 0, 0}},
    {"BothBlockedGoesUp", true, true, false, false, true, {0, 3.0f, 0}},
    {"SomethingUnderTheHeroGoesRight", false, false, true, false, true, {2.0f, 0, 0}},
    {"HorizontalOnlyIgnoresTheHero", false, false, true, true, false, {-1.5f, 0, 0}},
};

class DoorBlocked : public DrivableVehicleDriveTest, public testing::WithParamInterface<DoorCase>
{
};

TEST_P(DoorBlocked, PicksTheSideOrTheRoof)
{
    const DoorCase& row = GetParam();
    vehicle.ExitLeftMinDistance = 1.5f;
    vehicle.ExitRightMinDistance = 2.0f;
    const char* staticLayer = "SimpleStaticObject";
    auto wall = [&](const char* name, const Vector3& at) {
        GameObject& blocker = runner.GetScene().CreateGameObject(name);
        blocker.SetLayer(Layer(staticLayer));
        blocker.GetTransform().SetPosition(at);
        // Each blocker is 0.2 wide, so its faces lie 0.1 either side of the given x. The left wall
        // at -1.2 begins 1.1 from the middle, inside the 1.5 needed; the right one at 1.5 begins
        // at 1.4, inside 2.0.
        blocker.AddComponent<BoxCollider>().SetSize({0.2f, 3.0f, 6.0f});
    };
    if (row.leftWall)
        wall("LeftWall", {-1.2f, 2.0f, 0.0f});
    if (row.rightWall)
        wall("RightWall", {1.5f, 2.0f, 0.0f});
    // The hero stands away from the car; the driver argument sits in the seat, where nothing is.
    rig.player.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    rig.player.GetGameObject().AddComponent<CapsuleCollider>().SetCenter({0.0f, 1.0f, 0.0f});
    // The crate is centred at 0.3 and 3 high, so it reaches up to 1.8 at the hero's own x, in the
    // way of the ray going down.
    if (row.lowRoofOverHero)
        wall("Crate", {20.0f, 0.3f, 0.0f});
    runner.StepPhysics();

    Vector3 offset;
    bool blocked = vehicle.IsDoorBlockedOffset(LayerTable::Project().GetMask({staticLayer}),
                                               &vehicle.GetTransform(), offset, row.horizontalOnly);

    EXPECT_EQ(blocked, row.blocked);
    EXPECT_NEAR(offset.x, row.offset.x, 1e-5f);
    EXPECT_NEAR(offset.y, row.offset.y, 1e-5f);
    EXPECT_NEAR(offset.z, row.offset.z, 1e-5f);
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Doors, DoorBlocked, testing::ValuesIn(DoorCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
