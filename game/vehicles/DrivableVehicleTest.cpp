/*
 * Checks the answers a vehicle gives about itself in a headless scene: its kind, who may enter it,
 * its speed, the side a point lies on, where the driver gets out, how it brakes and how it blocks
 * navigation. Most checks are driven by tables: a row names a vehicle type through a function
 * pointer, the test builds that vehicle, sets its state by hand and compares the answer with the
 * row. The fixture holds the scene, so a vehicle lives for one test only. Time is stepped in the
 * obstacle test alone, where a removal has to take effect; the last two tests cover a wheel
 * controller and a seat model.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/WaterSensor.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableBallForTransformer.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMech.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableShark.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using AddKind = DrivableVehicle& (*)(GameObject&);
// Gives every vehicle type the same signature, so that a table row can hold &Add<T> as a plain
// function pointer. T has to derive from DrivableVehicle, because the new component is returned as
// that base.
template <typename T> DrivableVehicle& Add(GameObject& object)
{
    return object.AddComponent<T>();
}

class DrivableVehicleTest : public testing::Test
{
protected:
    // A parked vehicle body that does not fall: the tests set its velocity by hand.
    DrivableVehicle& MakeVehicle(AddKind add, const char* name = "Vehicle")
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        // The body goes on before the vehicle: the object is already active here, so the vehicle's
        // creation hook would otherwise look for its parts too early.
        object.AddComponent<Rigidbody>().SetUseGravity(false);
        return add(object);
    }

    HeadlessRunner runner;
};

// One kind and the answers expected of it. The type alone does not tell the kinds apart: the Base,
// Car and Ball rows all expect VehicleType::Car.
struct KindCase
{
    const char* name;
    AddKind add;
    VehicleType type;
    bool enterAnimation;
    bool exitAnimation;
    bool controlsPlayerAnimations;
    bool gps;
};

// The four flags follow the field order: enter animation, exit animation, control of the player's
// animations, GPS. The Bike row thus reads: no enter or exit animation, but it controls the
// player's animations and has GPS.
const KindCase KindCases[] = {
    {"Base", &Add<DrivableVehicle>, VehicleType::Car, true, true, false, false},
    {"Car", &Add<DrivableCar>, VehicleType::Car, true, true, false, true},
    {"Motorcycle", &Add<DrivableMotorcycle>, VehicleType::Motorbike, true, true, false, false},
    {"Bike", &Add<DrivableBike>, VehicleType::Bicycle, false, false, true, true},
    {"Tank", &Add<DrivableTank>, VehicleType::Tank, false, false, false, true},
    {"Helicopter", &Add<DrivableHelicopter>, VehicleType::Copter, true, true, false, false},
    {"Mech", &Add<DrivableMech>, VehicleType::Mech, false, false, false, false},
    {"Ball", &Add<DrivableBallForTransformer>, VehicleType::Car, true, true, false, true},
    {"Aircraft", &Add<DrivableAircraft>, VehicleType::Aircraft, true, true, false, false},
    {"Shark", &Add<DrivableShark>, VehicleType::Shark, true, true, false, false},
};

class VehicleKinds : public DrivableVehicleTest, public testing::WithParamInterface<KindCase>
{
};

// The questions go through the base reference, so a row also fails when a kind's own answer is not
// reached from DrivableVehicle.
TEST_P(VehicleKinds, AnswerTheirRowOfTheTable)
{
    DrivableVehicle& vehicle = MakeVehicle(GetParam().add);

    EXPECT_EQ(vehicle.GetVehicleType(), GetParam().type);
    EXPECT_EQ(vehicle.HasEnterAnimation(), GetParam().enterAnimation);
    EXPECT_EQ(vehicle.HasExitAnimation(), GetParam().exitAnimation);
    EXPECT_EQ(vehicle.IsControlsPlayerAnimations(), GetParam().controlsPlayerAnimations);
    EXPECT_EQ(vehicle.HasGps(), GetParam().gps);
    // Addresses are compared: the icon has to follow the vehicle's own object.
    EXPECT_EQ(&vehicle.GetMiniMapIconTarget(), &vehicle.GetGameObject());
}

// The row's name becomes the end of the test's name, so names must be unique within a table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, VehicleKinds, testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivableVehicleTest, CarDoorFlagsComeFromItsTemplate)
{
    // The cast holds because Add<DrivableCar> has just created this very type.
    auto& car = static_cast<DrivableCar&>(MakeVehicle(&Add<DrivableCar>));
    // Only the enter flag is cleared; the exit flag keeps its default, which shows that the two
    // are read separately.
    car.HasEnterAnim = false;

    EXPECT_FALSE(car.HasEnterAnimation());
    EXPECT_TRUE(car.HasExitAnimation());
}

// One vehicle state and whether it may be entered. The two water flags are separate inputs:
// deepInWater is set on the vehicle, sensorInWater on its sensor.
struct EntryCase
{
    const char* name;
    AddKind add;
    float speed; // m/s, along the body's forward axis
    bool deepInWater;
    bool sensorInWater;
    bool doorLock;
    bool transformer;
    bool enters;
};

// The speed limit excludes 20 itself and looks at the size of the speed, so 19.9 enters while 20
// and -20 do not. Deep water alone keeps a car out but not the base vehicle, and a motorcycle is
// refused when it is deep and its sensor is wet as well. The motorcycle also enters at 40 m/s and
// with a transformer on it, two conditions that stop a car.
const EntryCase EntryCases[] = {
    {"BaseJustBelowTheLimit", &Add<DrivableVehicle>, 19.9f, false, false, false, false, true},
    {"BaseAtTheLimit", &Add<DrivableVehicle>, 20.0f, false, false, false, false, false},
    {"BaseReversingAtTheLimit", &Add<DrivableVehicle>, -20.0f, false, false, false, false, false},
    {"BaseDeepInWaterStillEnters", &Add<DrivableVehicle>, 0.0f, true, true, false, false, true},
    {"BaseTransformerRefused", &Add<DrivableVehicle>, 0.0f, false, false, false, true, false},
    {"TankAtTheLimit", &Add<DrivableTank>, 20.0f, false, false, false, false, false},
    {"CarJustBelowTheLimit", &Add<DrivableCar>, 19.9f, false, false, false, false, true},
    {"CarAtTheLimit", &Add<DrivableCar>, 20.0f, false, false, false, false, false},
    {"CarWhileADoorOpens", &Add<DrivableCar>, 0.0f, false, false, true, false, false},
    {"CarDeepInWater", &Add<DrivableCar>, 0.0f, true, false, false, false, false},
    {"CarTransformerRefused", &Add<DrivableCar>, 0.0f, false, false, false, true, false},
    {"BallLikeACar", &Add<DrivableBallForTransformer>, 0.0f, false, false, true, false, false},
    {"MotorcycleHasNoSpeedLimit", &Add<DrivableMotorcycle>, 40.0f, false, false, false, false, true},
    {"MotorcycleDeepButSensorDry", &Add<DrivableMotorcycle>, 0.0f, true, false, false, false, true},
    {"MotorcycleSinking", &Add<DrivableMotorcycle>, 0.0f, true, true, false, false, false},
    {"MotorcycleTransformerNotAsked", &Add<DrivableMotorcycle>, 0.0f, false, false, false, true, true},
};

class VehicleEntry : public DrivableVehicleTest, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(VehicleEntry, FollowsTheKindsRule)
{
    GameObject& object = runner.GetScene().CreateGameObject("Vehicle");
    object.SetActive(false); // the parts are all in place before the vehicle's creation hook looks
    object.AddComponent<Rigidbody>().SetUseGravity(false);
    if (GetParam().transformer)
        object.AddComponent<CarTransformer>();
    DrivableVehicle& vehicle = GetParam().add(object);
    object.SetActive(true);
    // The water state is written after activation and no step runs afterwards, so the values from
    // the row are still in place when the question is asked.
    WaterSensor& sensor = object.AddComponent<WaterSensor>();
    sensor.currSurfaceStatePack.InWater = GetParam().sensorInWater;
    vehicle.SetWaterSensor(&sensor);
    vehicle.DeepInWater = GetParam().deepInWater;
    // The lock exists on DrivableCar and the types derived from it. BallLikeACar depends on this
    // cast finding a car in the ball; for other kinds it gives null and the row's doorLock has no
    // effect.
    if (auto* car = dynamic_cast<DrivableCar*>(&vehicle))
        car->whileDoorOpenLock = GetParam().doorLock;
    // The vehicle has not been turned, so the world's z axis is also its forward axis.
    vehicle.GetMainRigidbody()->SetVelocity({0, 0, GetParam().speed});

    EXPECT_EQ(vehicle.IsAbleToEnter(), GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(Rules, VehicleEntry, testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase
{
    const char* name;
    float yaw; // degrees
    Vector3 velocity;
    float kmh;
};

// Metres per second times 3.6, counted along forward: 10 gives 36 and -5 gives -18. A yaw of 90
// turns forward from +z to +x, so (10, 0, 0) counts in full there, while at yaw 0 it is purely
// sideways and gives 0.
const SpeedCase SpeedCases[] = {
    {"Forward", 0, {0, 0, 10}, 36},
    {"Reversing", 0, {0, 0, -5}, -18},
    {"SidewaysCountsNothing", 0, {10, 0, 0}, 0},
    {"TurnedForward", 90, {10, 0, 0}, 36},
    {"TurnedReversing", 90, {-2.5f, 0, 0}, -9},
};

class VehicleSpeed : public DrivableVehicleTest, public testing::WithParamInterface<SpeedCase>
{
};

TEST_P(VehicleSpeed, IsSignedKilometresPerHourAlongForward)
{
    DrivableVehicle& vehicle = MakeVehicle(&Add<DrivableVehicle>);
    vehicle.GetTransform().SetEulerAngles({0, GetParam().yaw, 0});
    vehicle.GetMainRigidbody()->SetVelocity(GetParam().velocity);

    // The turned rows pass through a rotation in floats, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(vehicle.Speed(), GetParam().kmh, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Velocities, VehicleSpeed, testing::ValuesIn(SpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A point in world space, the vehicle's yaw in degrees and whether the answer should be true.
struct SideCase
{
    const char* name;
    float yaw;
    Vector3 point;
    bool right;
};

// The vehicle stands at (10, 0, 10).
const SideCase SideCases[] = {
    {"RightSide", 0, {12, 0, 10}, true},
    {"LeftSide", 0, {8, 0, 10}, false},
    {"RightAndBehind", 0, {10.5f, 5, 0}, true},
    {"TurnedAroundTheSidesSwap", 180, {12, 0, 10}, false},
    {"StraightAheadIsNotRight", 0, {10, 0, 20}, false},
};

class VehicleSide : public DrivableVehicleTest, public testing::WithParamInterface<SideCase>
{
};

// The answer is true when the point lies on the vehicle's own +x side. From x = 10, the point at x
// = 12 is 2 m to that side at yaw 0; at yaw 180 the +x side faces the other way and the same point
// gives false. Height and distance along the vehicle do not matter, and a point straight ahead,
// with no sideways offset, gives false.
TEST_P(VehicleSide, PointOnTheLeftMeansNearerThePlusRightSide)
{
    DrivableVehicle& vehicle = MakeVehicle(&Add<DrivableVehicle>);
    vehicle.GetTransform().SetPosition({10, 0, 10});
    vehicle.GetTransform().SetEulerAngles({0, GetParam().yaw, 0});

    EXPECT_EQ(vehicle.PointOnTheLeft(GetParam().point), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Points, VehicleSide, testing::ValuesIn(SideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivableVehicleTest, ExitsAtEntryOneToTheLeftAndEntryZeroOtherwise)
{
    DrivableVehicle& vehicle = MakeVehicle(&Add<DrivableVehicle>);
    vehicle.GetTransform().SetPosition({5, 0, 5});
    // The order sets the indices: entry 0 stands at x = 7, on the +x side of the vehicle at x = 5,
    // and entry 1 at x = 3, on the other side.
    for (float x : {7.0f, 3.0f})
    {
        GameObject& door = runner.GetScene().CreateGameObject("Door");
        door.GetTransform().SetPosition({x, 0, 5});
        vehicle.VehiclePoints.EnterFromPositions.emplace_back(door.GetTransform());
    }

    EXPECT_EQ(vehicle.GetExitPosition(false), Vector3(7, 0, 5));
    EXPECT_EQ(vehicle.GetExitPosition(true), Vector3(3, 0, 5));

    // With entry 1 gone, asking for it falls back to the vehicle's own position and logs one
    // error.
    vehicle.VehiclePoints.EnterFromPositions.pop_back();
    // The capture starts after the two good calls, so the count belongs to the fallback alone.
    LogCapture log;
    EXPECT_EQ(vehicle.GetExitPosition(true), Vector3(5, 0, 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DrivableVehicleTest, StopVehicleBrakesEveryWheelEvenWithTheWheelSetOff)
{
    DrivableVehicle& vehicle = MakeVehicle(&Add<DrivableCar>);
    // The wheels hang two levels below the vehicle, so the brake has to reach deeper than its
    // direct children.
    GameObject& wheels = runner.GetScene().CreateGameObject("Wheels");
    wheels.GetTransform().SetParent(&vehicle.GetTransform(), false);
    std::vector<WheelCollider*> colliders;
    for (const char* name : {"FrontLeft", "FrontRight", "Rear"})
    {
        GameObject& wheel = runner.GetScene().CreateGameObject(name);
        wheel.GetTransform().SetParent(&wheels.GetTransform(), false);
        colliders.push_back(&wheel.AddComponent<WheelCollider>());
    }
    // Switching the parent off makes all three wheels inactive in the hierarchy. A search that
    // skipped inactive objects would find none of them and leave their torque unchanged.
    wheels.SetActive(false);

    vehicle.StopVehicle();

    for (WheelCollider* wheel : colliders)
        EXPECT_EQ(wheel->brakeTorque, DrivableVehicle::BrakeTorqueOnStart);
}

TEST_F(DrivableVehicleTest, ObstacleTakesTheSourceBoxOnceAndGoesAgain)
{
    GameObject& object = runner.GetScene().CreateGameObject("Car");
    // The object stays off until the source, its box and the car are all in place, so the car's
    // creation hook sees the finished hierarchy.
    object.SetActive(false);
    // The scale of 2 must not show in the obstacle: its size and centre are expected in the
    // vehicle's local units, so the size stays (2, 1.5, 4).
    object.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& source = runner.GetScene().CreateGameObject("Source");
    source.GetTransform().SetParent(&object.GetTransform(), false);
    source.GetTransform().SetLocalPosition({0, 0.5f, 0});
    BoxCollider& box = source.AddComponent<BoxCollider>();
    box.SetSize({2, 1.5f, 4});
    box.SetCenter({0, 0, 1});
    source.AddComponent<VehicleSource>();
    DrivableVehicle& vehicle = object.AddComponent<DrivableCar>();
    object.SetActive(true);

    ASSERT_TRUE(vehicle.AddObstacle());
    // A second call while the obstacle is there returns false and adds nothing, which the count of
    // one below confirms.
    EXPECT_FALSE(vehicle.AddObstacle());

    std::vector<NavMeshObstacle*> obstacles = object.GetComponents<NavMeshObstacle>();
    ASSERT_EQ(obstacles.size(), 1u);
    EXPECT_EQ(obstacles[0]->GetSize(), Vector3(2, 1.5f, 4));
    // The child's offset (0, 0.5, 0) plus the box centre (0, 0, 1) gives (0, 0.5, 1).
    EXPECT_EQ(obstacles[0]->GetCenter(), Vector3(0, 0.5f, 1)); // the box's child offset counts
    EXPECT_TRUE(obstacles[0]->IsCarving());
    EXPECT_EQ(source.GetComponent<VehicleSource>()->RootVehicle(), &vehicle);

    vehicle.RemoveObstacle();
    // The obstacle is looked for only after a step, since the removal has to take effect first.
    runner.Step();
    EXPECT_TRUE(object.GetComponents<NavMeshObstacle>().empty());
    EXPECT_TRUE(vehicle.AddObstacle());
}

TEST(SimpleWheelControllerTest, ResetGivesTheRadiusFromCreationBack)
{
    HeadlessRunner runner;
    GameObject& wheel = runner.GetScene().CreateGameObject("Wheel");
    // The wheel stays off until its radius is 0.4, because the controller remembers the radius it
    // finds when it is created.
    wheel.SetActive(false);
    WheelCollider& collider = wheel.AddComponent<WheelCollider>();
    collider.SetRadius(0.4f);
    SimpleWheelController& controller = wheel.AddComponent<SimpleWheelController>();
    wheel.SetActive(true);
    collider.SetRadius(0.55f); // grown in the air

    controller.ResetWheelCollider();

    EXPECT_EQ(collider.GetRadius(), 0.4f);
}

TEST(VehicleSpecificTest, PlayerSitsInItsOwnSkeletonWhenTheModelHasOne)
{
    HeadlessRunner runner;
    VehicleSpecific& model = runner.GetScene().CreateGameObject("Model").AddComponent<VehicleSpecific>();
    Transform& seat = runner.GetScene().CreateGameObject("Seat").GetTransform();
    Transform& playerSeat = runner.GetScene().CreateGameObject("PlayerSeat").GetTransform();
    // Only the shared skeleton is set at first, so it serves the player too; PlayerOnlySkeleton
    // takes over as soon as it is assigned.
    model.Skeleton = seat;

    EXPECT_EQ(model.PlayerSkeleton(), &seat);
    model.PlayerOnlySkeleton = playerSeat;
    EXPECT_EQ(model.PlayerSkeleton(), &playerSeat);
}
} // namespace
