/*
 * Tests the car's doors, its entry rule, its start-up messages and its anti-roll torque. The door
 * and entry tests share a small rig with a door model built by hand, and advance time in fixed
 * steps so that a door can be checked on either side of its half time. The roll tests instead put
 * the game's own car on flat ground and let the physics run.
 */
#include "game/vehicles/DrivableCar.h"

#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/VehicleTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr float Step = 0.02f;

// The car of the drivable-vehicle rig with a detailed model of its own for the doors: a door leaf
// under the model's animator.
class DrivableCarTest : public testing::Test
{
protected:
    DrivableCarTest() : model(MakeTemplate(runner, "CarModelTemplate"))
    {
        CarSpecific& specific = model.AddComponent<CarSpecific>();
        GameObject& animated = MakeChild(runner, model, "Animated");
        specific.CarAnimator = &animated.AddComponent<Animator>();
        MakeChild(runner, animated, "DoorR", {0.9f, 0.7f, 0.8f});
        rig.vehicle->VehicleSpecificPrefab = &specific;
        runner.Step(1, Step);
    }

    DrivableCar& Car() { return *rig.vehicle; }

    // Members are built in this order: the rig and the template both need the runner, which is
    // also the last to be destroyed.
    HeadlessRunner runner;
    VehicleRig<DrivableCar> rig{runner};
    GameObject& model;
};

// The checks bracket a door time of 3 s: locked at 1.4 s, open to entry with the model still shown
// at 1.6 s, and the model gone by 3.1 s.
TEST_F(DrivableCarTest, ADoorShowsTheModelRefusesEntryForHalfItsTimeAndGoesAtTheEnd)
{
    Car().OpenVehicleDoor(VehicleDoor::RightDoor, true);
    VehicleSpecific* door = Car().GetDoorModel();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetTransform().GetParent(), &Car().GetTransform());
    EXPECT_FALSE(rig.simpleModel->IsActiveSelf());
    EXPECT_FALSE(Car().IsAbleToEnter());

    Car().OpenVehicleDoor(VehicleDoor::LeftDoor, true); // one door at a time
    EXPECT_EQ(Car().GetDoorModel(), door);
    runner.Step(70, Step); // 1.4 s
    EXPECT_FALSE(Car().IsAbleToEnter());
    runner.Step(10, Step); // 1.6 s
    EXPECT_TRUE(Car().IsAbleToEnter());
    EXPECT_EQ(Car().GetDoorModel(), door);
    runner.Step(75, Step); // 3.1 s
    EXPECT_EQ(Car().GetDoorModel(), nullptr);
    EXPECT_FALSE(door->GetGameObject().IsActiveInHierarchy());
    EXPECT_TRUE(rig.simpleModel->IsActiveSelf());
}

TEST_F(DrivableCarTest, DrivingAndDeInitTakeAnOpenDoorBackAndADrivenCarOpensNone)
{
    Car().OpenVehicleDoor(VehicleDoor::RightDoor, false);
    ASSERT_NE(Car().GetDoorModel(), nullptr);
    Car().Drive(rig.player);
    EXPECT_EQ(Car().GetDoorModel(), nullptr);
    EXPECT_FALSE(Car().whileDoorOpenLock);
    ASSERT_NE(Car().GetController(), nullptr);
    // The controller is present now, so this call must leave the car without a door model.
    Car().OpenVehicleDoor(VehicleDoor::RightDoor, false);
    EXPECT_EQ(Car().GetDoorModel(), nullptr);
    // GetOut clears the controller at once, which is what lets the next door open.
    Car().GetOut();
    runner.Step(5, Step);

    Car().OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    ASSERT_NE(Car().GetDoorModel(), nullptr);
    Car().DeInit();
    EXPECT_EQ(Car().GetDoorModel(), nullptr);
    // No time has passed since the door opened, so the lock can only have been lifted by the
    // model's return.
    EXPECT_TRUE(Car().IsAbleToEnter());
}

// Guards the serial check in DoorAnimation: the routine of the first loan is still waiting when
// the same copy is lent a second time.
TEST_F(DrivableCarTest, AModelReturnedEarlyAndTakenAgainKeepsItsOwnTimeAndClosedDoors)
{
    Car().OpenVehicleDoor(VehicleDoor::RightDoor, true);
    VehicleSpecific* first = Car().GetDoorModel();
    Transform* leaf = first->GetTransform().Find("Animated")->Find("DoorR");
    leaf->SetLocalRotation(Quaternion::Euler(0, 70, 0)); // swung open
    runner.Step(50, Step);                               // 1 s
    Car().DeInit();
    Car().OpenVehicleDoor(VehicleDoor::RightDoor, true);
    ASSERT_EQ(Car().GetDoorModel(), first) << "the same copy, lent again";
    // The dot product of two rotations is the cosine of half the angle between them: a leaf left
    // at 70 degrees would give about 0.82.
    EXPECT_GT(Quaternion::Dot(leaf->GetLocalRotation(), Quaternion::Identity), 0.9999f) << "closed";

    // The second loan is only 0.8 s old here; a routine that ignored the serial would have
    // unlocked the car at 1.5 s of the first.
    runner.Step(40, Step); // 1.8 s after the first take: its half is over, not this one's
    EXPECT_FALSE(Car().IsAbleToEnter());
    runner.Step(40, Step); // 1.6 s of the second
    EXPECT_TRUE(Car().IsAbleToEnter());
    EXPECT_NE(Car().GetDoorModel(), nullptr);
}

// One entry condition: set changes a single thing on a fresh car, able is the answer expected
// afterwards.
struct EntryCase
{
    const char* name;
    void (*set)(DrivableCar& car);
    bool able;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// EntryCase.
const EntryCase EntryCases[] = {
    {"Parked", [](DrivableCar&) {}, true},
    {"DoorLocked", [](DrivableCar& car) { car.whileDoorOpenLock = true; }, false},
    {"At20MetresASecond",
     [](DrivableCar& car) {
         // Has to stay above MaxSpeedToEnter for this case to mean anything.
         car.GetMainRigidbody()->SetVelocity({0, 0, 20});
     },
     false},
    {"StillDeepInWater", [](DrivableCar& car) { car.DeepInWater = true; }, false},
};

class DrivableCarEntry : public DrivableCarTest, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(DrivableCarEntry, FollowsTheLockSpeedAndWater)
{
    GetParam().set(Car());
    EXPECT_EQ(Car().IsAbleToEnter(), GetParam().able);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, DrivableCarEntry, testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrivableCarCreationTest, SaysWhatItLacks)
{
    HeadlessRunner runner;
    // The capture has to exist before the component is added, or the messages from OnCreate would
    // be missed.
    LogCapture log;
    runner.GetScene().CreateGameObject("Bare").AddComponent<DrivableCar>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Drivable car without steeringWheels"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Drivable car without wheels"));
}

// The game's car on flat ground, on its wheels, under the stabilisation its controller applies.
class DrivableCarRoll : public testing::TestWithParam<float>
{
protected:
    DrivableCarRoll()
    {
        Log::SetConsoleEnabled(false);
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Events").AddComponent<GameEventManager>();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(Layer("Terrain"));
        // The box is 1 m high and centred at -0.5, so its top lies at height 0 and the car starts
        // 5 cm above it.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        car = Instantiate("Car", Vector3(0, 0.05f, 0), Quaternion::Identity)->GetComponent<DrivableCar>();
        car->Init();
        // Swaps the parked collider for the wheels; without them the car has no suspension to
        // measure.
        car->ChangeSubstrate(false);
    }

    float Roll() const
    {
        const Vector3 right = car->GetTransform().GetRight();
        // Clamped because rounding can push the component just past 1, where asin gives NaN. A
        // right axis rising by 0.139 reads as 8 degrees.
        return std::asin(std::clamp(right.y, -1.0f, 1.0f)) * 57.29578f;
    }

    HeadlessRunner runner;
    DrivableCar* car = nullptr;
};

TEST_P(DrivableCarRoll, IsRightedFromEightDegreesEitherWay)
{
    runner.Step(50, Step); // settled on its suspensions
    ASSERT_EQ(car->GetWheels().size(), 4u);
    ASSERT_TRUE(car->OnGround);
    car->GetTransform().SetRotation(Quaternion::Euler(0, 0, GetParam()));
    car->GetMainRigidbody()->SetAngularVelocity(Vector3::Zero);
    float worst = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        // The force is scaled by the step: 0.02 times 3000000 gives 60000 on each of the 100
        // steps, 2 s in all.
        car->ApplyStabilization(Step * 3000000.0f);
        runner.Step(1, Step);
        worst = std::max(worst, std::abs(Roll()));
    }
    EXPECT_LT(std::abs(Roll()), 1.0f);
    EXPECT_LT(worst, 12.0f) << "never thrown over to the other side";
    EXPECT_GT(car->GetTransform().GetUp().y, 0.99f);
}

// A positive angle lifts the right side, so that car leans left.
INSTANTIATE_TEST_SUITE_P(Sides, DrivableCarRoll, testing::Values(8.0f, -8.0f), [](const auto& info) {
    return info.param > 0 ? std::string("Left") : std::string("Right");
});

// A plain TEST_F on a parameterised fixture has no parameter, so it must not call GetParam.
TEST_F(DrivableCarRoll, WithNoWheelOnTheGroundItIsNotOnTheGroundAndGetsNoTorque)
{
    runner.Step(10, Step);
    ASSERT_TRUE(car->OnGround);
    // With gravity off and both velocities zeroed, any turning seen at the end could only come
    // from the stabilisation.
    car->GetMainRigidbody()->SetUseGravity(false);
    car->GetTransform().SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 0, 60));
    car->GetMainRigidbody()->SetVelocity(Vector3::Zero);
    car->GetMainRigidbody()->SetAngularVelocity(Vector3::Zero);
    // Gives the fixed update time to refresh OnGround after the car was moved.
    runner.Step(2, Step);
    EXPECT_FALSE(car->OnGround);
    car->ApplyStabilization(Step * 3000000.0f);
    runner.Step(1, Step);
    EXPECT_LT(car->GetMainRigidbody()->GetAngularVelocity().Magnitude(), 1e-3f);
}
} // namespace
