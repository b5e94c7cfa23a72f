#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerVehicleTestKit.h"
#include "game/character/SuperKick.h"
#include "game/character/WaterSensor.h"
#include "game/population/DriverStatus.h"
#include "game/ui/GPSManager.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMech.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// A water sensor the test soaks by hand: no water volume decides for it.
class SoakedSensor : public WaterSensor
{
protected:
    void CheckSurface() override {}
};

// A kind the get-in button does not take: it has no entering step of its own.
class TestBoat : public DrivableVehicle
{
public:
    VehicleType GetVehicleType() override { return VehicleType::Boat; }
};

enum class Kind
{
    Car,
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
    PlayerInteractionsTest()
    {
        gps = &runner.GetScene().CreateGameObject("GPS").AddComponent<GPSManager>();
    }

    DrivableVehicle& Make(Kind kind)
    {
        car->GetGameObject().SetActive(false);
        interactions->ClearNearestVehicle();
        const Vector3 at(0, 0.8f, 0);
        switch (kind)
        {
        case Kind::Car:
            return MakeVehicle<DrivableCar>("OtherCar", at);
        case Kind::Motorbike:
            return MakeVehicle<DrivableMotorcycle>("Motorbike", at);
        case Kind::Bicycle:
            return MakeVehicle<DrivableBike>("Bicycle", at);
        case Kind::Tank:
            return MakeVehicle<DrivableTank>("Tank", at);
        case Kind::Copter:
            return MakeVehicle<DrivableHelicopter>("Helicopter", at);
        case Kind::Mech:
            return MakeVehicle<DrivableMech>("Mech", at);
        case Kind::Boat:
            return MakeVehicle<TestBoat>("Boat", at);
        }
        return *car;
    }

    void SoakIn(DrivableVehicle& vehicle)
    {
        SoakedSensor& sensor = vehicle.GetGameObject().AddComponent<SoakedSensor>();
        sensor.currSurfaceStatePack.InWater = true;
        vehicle.SetWaterSensor(&sensor);
    }

    void PutHeroAt(const Vector3& position)
    {
        hero.hero.GetTransform().SetPosition(position);
        hero.body.SetPosition(position);
    }

    GPSManager* gps = nullptr;
};

struct EntryCase
{
    const char* name;
    Kind kind;
    std::function<void(PlayerInteractionsTest&, DrivableVehicle&)> arrange;
    int walksTo;   // the entry he starts walking to; -1: no walk
    bool seated;   // seated at once
    bool obstacle; // the vehicle carves the way to its door
};

const Vector3 OtherSide(-1.8f, 0, 0);

const EntryCase EntryCases[] = {
    {"Car", Kind::Car, {}, 0, false, true},
    {"MotorbikeFromItsRight", Kind::Motorbike, {}, 0, false, true},
    {"MotorbikeFromItsLeft", Kind::Motorbike,
     [](PlayerInteractionsTest& test, DrivableVehicle&) { test.PutHeroAt(OtherSide); }, 1, false, true},
    {"MotorbikeOnItsSide", Kind::Motorbike,
     [](PlayerInteractionsTest&, DrivableVehicle& bike) {
         bike.GetTransform().SetRotation(Quaternion::Euler(0, 30, 80));
     },
     0, false, true},
    {"Bicycle", Kind::Bicycle,
     [](PlayerInteractionsTest&, DrivableVehicle& bike) {
         bike.GetTransform().SetRotation(Quaternion::Euler(10, 30, 25));
     },
     0, false, true},
    {"Tank", Kind::Tank, {}, -1, true, false},
    {"Copter", Kind::Copter,
     [](PlayerInteractionsTest&, DrivableVehicle& copter) {
         copter.GetTransform().SetRotation(Quaternion::Euler(0, 0, 15));
     },
     0, false, true},
    {"CopterInWater", Kind::Copter, [](PlayerInteractionsTest& test, DrivableVehicle& copter) { test.SoakIn(copter); },
     -1, false, false},
    {"Mech", Kind::Mech, {}, -1, true, false},
    {"Boat", Kind::Boat, {}, -1, false, false},
};

class PlayerEntry : public PlayerInteractionsTest, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(PlayerEntry, EachKindIsTakenItsOwnWay)
{
    const EntryCase& entry = GetParam();
    DrivableVehicle& vehicle = Make(entry.kind);
    if (entry.arrange)
        entry.arrange(*this, vehicle);
    runner.Step(2, 0.02f);
    interactions->LastDrivableVehicle = &vehicle;
    const Vector3 before = vehicle.GetTransform().GetPosition();
    const float yaw = vehicle.GetTransform().GetEulerAngles().y;

    interactions->GetIntoVehicle();

    EXPECT_EQ(hero.player.MoveToCar, entry.walksTo >= 0);
    if (entry.walksTo >= 0)
    {
        EXPECT_EQ(hero.player.CarToMove.Get(), vehicle.VehiclePoints.EnterFromPositions[entry.walksTo].Get());
    }
    EXPECT_EQ(interactions->inVehicle, entry.seated);
    EXPECT_EQ(interactions->Obstacles().size(), entry.obstacle ? 1u : 0u);
    if (entry.seated)
    {
        EXPECT_FALSE(hero.player.rootModel->IsActiveSelf()) << "nothing of him shows inside";
        EXPECT_EQ(hero.hero.GetTransform().GetParent(), &vehicle.GetTransform());
        EXPECT_NE(vehicle.GetController(), nullptr);
    }
    const Transform& pose = vehicle.GetTransform();
    const Rigidbody& body = *vehicle.GetComponent<Rigidbody>();
    switch (vehicle.GetVehicleType())
    {
    case VehicleType::Motorbike:
        EXPECT_NEAR(pose.GetPosition().y - before.y, std::string(entry.name) == "MotorbikeOnItsSide" ? 1.0f : 0.0f,
                    1e-4f)
            << "a fallen bike is lifted a metre";
        EXPECT_GT(Vector3::Dot(pose.GetUp(), Vector3::Up), 0.999f) << "and stood up";
        EXPECT_NEAR(pose.GetEulerAngles().y, yaw, 0.01f) << "heading where it did";
        EXPECT_TRUE(body.GetConstraints() & FreezeRotationZ);
        EXPECT_LT(body.GetVelocity().Magnitude(), 1e-4f);
        break;
    case VehicleType::Bicycle:
    case VehicleType::Copter:
        if (entry.walksTo < 0)
            break;
        EXPECT_NEAR(Quaternion::Angle(pose.GetRotation(), Quaternion::Euler(pose.GetEulerAngles().x, yaw, 0)),
                    0.0f, 0.05f)
            << "its roll levelled, pitch and heading kept";
        EXPECT_EQ((body.GetConstraints() & FreezeRotationZ) != 0, vehicle.GetVehicleType() == VehicleType::Bicycle);
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerEntry, testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
         test.PutHeroAt(Vector3(1.8f, 6, 0));
         test.runner.Step(3, 0.02f);
     }},
    {"HeroSwitchedOff", [](PlayerInteractionsTest& test) { test.hero.player.SetEnabled(false); }},
};

class PlayerGate : public PlayerInteractionsTest, public testing::WithParamInterface<GateCase>
{
};

TEST_P(PlayerGate, AnyClosedGateKeepsHimWhereHeIs)
{
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero.player.MoveToCar) << "every gate open: he walks to the door";
    hero.player.MoveToCar = false;
    interactions->RemoveObstacles();

    GetParam().close(*this);
    interactions->GetIntoVehicle();
    SuperKick::isInKickState = false;

    EXPECT_FALSE(hero.player.MoveToCar);
    EXPECT_TRUE(interactions->Obstacles().empty());
}

INSTANTIATE_TEST_SUITE_P(Gates, PlayerGate, testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), car);

    interactions->InstantExitVehicle(); // on foot already: nothing
    EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(PlayerInteractionsTest, ATransformerTakesHisCarFormWhereHeStands)
{
    hero.player.IsTransformer = true;
    const Vector3 at = Feet();
    Transform& hips = *hero.player.GetHips();
    Transform* hipsParent = hips.GetParent();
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
} // namespace
