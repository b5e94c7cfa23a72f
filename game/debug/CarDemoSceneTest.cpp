#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VehicleCameraMode.h"
#include "game/city/CityBuilder.h"
#include "game/city/CityLayout.h"
#include "game/debug/CarDemoTestKit.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{
constexpr float Step = 0.02f;
constexpr float LaneInset = 3.5f;        // m from a road's axis: the right-hand lane of the loop
constexpr float CruiseSpeed = 45.0f;     // km/h on the straights
constexpr float CornerSpeed = 14.0f;     // km/h into a corner
constexpr float BrakingDistance = 30.0f; // m before a corner to slow down
constexpr float CornerReached = 7.0f;    // m: turn toward the next corner from here
constexpr float SteerDeadZone = 3.0f;    // degrees of heading error left alone

// Presses and releases the keys a player would, through the scripted input: W and S for the pedals,
// A and D for the wheel, reading only the car's pose and speed.
class KeyFollower
{
public:
    explicit KeyFollower(HeadlessRunner& runner) : runner(runner), script(runner.GetRuntime()) {}

    void Hold(KeyCode key, bool down)
    {
        bool& held = keys[key];
        if (held == down)
            return;
        held = down;
        const int frame = runner.GetRuntime().GetTime().frameCount;
        if (down)
            script.PressKey(frame, key);
        else
            script.ReleaseKey(frame, key);
    }

    // Aims at the point and keeps the speed near the wanted one.
    void Drive(const Transform& car, float speedKmh, const Vector3& target, float wantedKmh)
    {
        Vector3 toTarget = target - car.GetPosition();
        toTarget.y = 0.0f;
        Vector3 forward = car.GetForward();
        forward.y = 0.0f;
        const float error = Vector3::SignedAngle(forward, toTarget, Vector3::Up);
        Hold(KeyCode::D, error > SteerDeadZone);
        Hold(KeyCode::A, error < -SteerDeadZone);
        Hold(KeyCode::W, speedKmh < wantedKmh - 2.0f);
        Hold(KeyCode::S, speedKmh > wantedKmh + 6.0f);
    }

    void ReleaseAll()
    {
        for (KeyCode key : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D})
            Hold(key, false);
    }

private:
    HeadlessRunner& runner;
    ScriptedInput script;
    std::map<KeyCode, bool> keys;
};

bool OnRoad(const CityLayout& layout, const Vector3& position)
{
    for (const RoadSegment& road : layout.roads)
        if (layout.RoadArea(road).Contains(position.x, position.z))
            return true;
    return false;
}

// The road axes round the block east of the start, inset to the right-hand lane of a clockwise loop.
std::vector<Vector3> LoopCorners(const CityLayout& layout, const Vector3& start)
{
    const float reach = layout.sidewalkWidth + layout.roadHalfWidth;
    for (const Block& block : layout.blocks)
        if (block.area.Contains(start.x + reach, start.z))
        {
            const GroundRect& a = block.area;
            const float west = a.minX - reach + LaneInset, east = a.maxX + reach - LaneInset;
            const float south = a.minZ - reach + LaneInset, north = a.maxZ + reach - LaneInset;
            return {{west, 0, north}, {east, 0, north}, {east, 0, south}, {west, 0, south}};
        }
    return {};
}

TEST(CarDemoSceneTest, TheKeysDriveTheCarRoundTheBlockAndGetOutParksIt)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step)) << "R by the car seats him";
    GameObject* carObject = runner.GetScene().Find("Car");
    ASSERT_NE(carObject, nullptr);
    DrivableVehicle& car = *carObject->GetComponent<DrivableVehicle>();
    auto* controller = dynamic_cast<CarController*>(car.GetController());
    ASSERT_NE(controller, nullptr);
    const CityLayout& layout = runner.GetScene().Find("City")->GetComponent<CityBuilder>()->GetLayout();
    const Transform& pose = car.GetTransform();
    const Vector3 start = pose.GetPosition();
    std::vector<Vector3> route = LoopCorners(layout, start);
    ASSERT_EQ(route.size(), 4u);
    route.push_back(start);

    KeyFollower follower(runner);
    std::size_t next = 0;
    int topGear = 0;
    float topSpeed = 0.0f, lowestUp = 1.0f;
    int offRoadSteps = 0;
    float time = 0.0f;
    for (; time < 90.0f && next < route.size(); time += Step)
    {
        Vector3 flat = pose.GetPosition();
        flat.y = 0.0f;
        const float distance = Vector3::Distance(flat, route[next]);
        const bool last = next + 1 == route.size();
        if (distance < (last ? 10.0f : CornerReached))
        {
            ++next;
            continue;
        }
        const float wanted = distance < BrakingDistance ? CornerSpeed : CruiseSpeed;
        follower.Drive(pose, car.Speed(), route[next], wanted);
        runner.Step(1, Step);
        topGear = std::max(topGear, controller->CurrentGear());
        topSpeed = std::max(topSpeed, std::fabs(car.Speed()));
        lowestUp = std::min(lowestUp, pose.GetUp().y);
        offRoadSteps += OnRoad(layout, pose.GetPosition()) ? 0 : 1;
    }

    EXPECT_EQ(next, route.size()) << "stuck before corner " << next << " at " << pose.GetPosition();
    EXPECT_LT(time, 90.0f);
    EXPECT_GE(topGear, 3);
    EXPECT_LE(topSpeed, car.MaxSpeed * 1.05f);
    EXPECT_GT(lowestUp, 0.9f);
    EXPECT_EQ(offRoadSteps, 0);

    follower.ReleaseAll();
    follower.Hold(KeyCode::S, true);
    for (float braking = 0.0f; braking < 10.0f && car.Speed() > 1.0f; braking += Step)
        runner.Step(1, Step);
    follower.Hold(KeyCode::S, false);
    car.GetOut();
    runner.Step(2, Step);
    EXPECT_EQ(car.GetController(), nullptr);
    EXPECT_TRUE(car.Wheels->IsActiveSelf()) << "parked only once its animated door has shut";
    runner.Step(155, Step); // the door's 3 s

    EXPECT_TRUE(car.VehicleSubstrateColider->IsActiveSelf());
    EXPECT_FALSE(car.Wheels->IsActiveSelf());
    EXPECT_TRUE(car.SimpleModel->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The demo's city has no navigation mesh: from beside the far door the walk to the near one goes
// straight at the car and leans on its side until the walk's time runs out and he gets in at once.
// All that while the parked car must stand where it was left.
TEST(CarDemoSceneTest, TheWalkToTheDoorAcrossTheCarLeavesItWhereItStands)
{
    constexpr int WalkTimeout = 600; // steps: the walk gives up after 10 s, he is seated on the next
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    GameObject* carObject = runner.GetScene().Find("Car");
    GameObject* hero = runner.GetScene().Find("Player");
    ASSERT_NE(carObject, nullptr);
    ASSERT_NE(hero, nullptr);
    DrivableVehicle& car = *carObject->GetComponent<DrivableVehicle>();
    hero->GetComponent<Rigidbody>()->SetPosition(car.GetExitPosition(true));
    runner.Step(5, Step);
    const Vector3 parked = carObject->GetTransform().GetPosition();

    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step, WalkTimeout)) << "seated once the walk gave up";

    Vector3 moved = carObject->GetTransform().GetPosition() - parked;
    moved.y = 0.0f;
    EXPECT_LT(moved.Magnitude(), 0.03f) << moved;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A slalom down the first straight at 60 km/h, round cones 20 m apart set 2.5 m to either side of
// the road's axis, never rolls the body past 10 degrees.
TEST(CarDemoSceneTest, ASlalomAtSixtyKeepsTheBodyLevel)
{
    constexpr float SlalomSpeed = 60.0f; // km/h
    constexpr float ConeSpacing = 20.0f; // m along the road
    constexpr float ConeOffset = 2.5f;   // m to the side of the axis
    constexpr int Cones = 6;
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step));
    DrivableVehicle& car = *runner.GetScene().Find("Car")->GetComponent<DrivableVehicle>();
    const CityLayout& layout = runner.GetScene().Find("City")->GetComponent<CityBuilder>()->GetLayout();
    const Transform& pose = car.GetTransform();
    const std::vector<Vector3> route = LoopCorners(layout, pose.GetPosition());
    ASSERT_EQ(route.size(), 4u);

    KeyFollower follower(runner);
    for (float time = 0.0f; time < 20.0f && car.Speed() < SlalomSpeed; time += Step)
    {
        follower.Drive(pose, car.Speed(), route[0], SlalomSpeed + 10.0f);
        runner.Step(1, Step);
    }
    ASSERT_GE(car.Speed(), SlalomSpeed) << "the straight is too short to reach the speed";

    Vector3 along = route[0] - pose.GetPosition();
    along.y = 0.0f;
    along = along.Normalized();
    const Vector3 side = Vector3::Cross(Vector3::Up, along);
    // Weaving about the axis leaves the most room to the kerbs on both sides.
    Vector3 axis = pose.GetPosition();
    axis.y = 0.0f;
    for (const RoadSegment& road : layout.roads)
        if (const GroundRect area = layout.RoadArea(road); area.Contains(axis.x, axis.z))
        {
            const Vector3 middle((area.minX + area.maxX) * 0.5f, 0.0f, (area.minZ + area.maxZ) * 0.5f);
            axis += side * Vector3::Dot(middle - axis, side);
            break;
        }
    float largestRoll = 0.0f, slowest = car.Speed();
    int cone = 1;
    float leftmost = 0.0f, rightmost = 0.0f; // m across the axis
    for (float time = 0.0f; time < 10.0f && cone <= Cones; time += Step)
    {
        const float offset = cone % 2 ? ConeOffset : -ConeOffset;
        const Vector3 target = axis + along * (ConeSpacing * cone) + side * offset;
        if (Vector3::Dot(pose.GetPosition() - target, along) > 0.0f)
        {
            ++cone;
            continue;
        }
        follower.Drive(pose, car.Speed(), target, SlalomSpeed + 4.0f);
        runner.Step(1, Step);
        const float sideways = std::fabs(Vector3::Dot(pose.GetRight(), Vector3::Up));
        largestRoll = std::max(largestRoll, std::asin(Mathf::Clamp01(sideways)) * Mathf::Rad2Deg);
        slowest = std::min(slowest, car.Speed());
        const float across = Vector3::Dot(pose.GetPosition() - axis, side);
        leftmost = std::min(leftmost, across);
        rightmost = std::max(rightmost, across);
    }

    EXPECT_GT(cone, Cones) << "the slalom stopped short";
    EXPECT_GT(rightmost, ConeOffset * 0.8f) << "the car swung out to both sides";
    EXPECT_LT(leftmost, -ConeOffset * 0.8f);
    EXPECT_LT(largestRoll, 10.0f);
    EXPECT_GT(slowest, SlalomSpeed * 0.9f) << "the cones were taken at speed";
    EXPECT_TRUE(OnRoad(layout, pose.GetPosition())) << pose.GetPosition();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

float HeadingOf(const Vector3& direction) // degrees about up, north 0
{
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

// Where the chase view stands, checked each frame: outside every building, above the road, at a
// chase distance from the car.
struct ChaseWatch
{
    const CityLayout& layout;
    const Transform& car;
    const Transform& eye;
    int insideBuilding = 0, belowRoad = 0, tooNear = 0, tooFar = 0;
    float nearest = 1e9f, farthest = 0.0f, lowest = 1e9f;

    void Check()
    {
        const Vector3 at = eye.GetPosition();
        for (const Building& building : layout.buildings)
            if (building.footprint.Contains(at.x, at.z) && at.y < building.height)
                ++insideBuilding;
        const float distance = Vector3::Distance(at, car.GetPosition());
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
        lowest = std::min(lowest, at.y);
        belowRoad += at.y < 0.5f ? 1 : 0;
        tooNear += distance < 1.0f ? 1 : 0;
        tooFar += distance > 13.0f ? 1 : 0;
    }
};

// The chase view round the block: behind the car's travel two seconds after each corner, never in a
// building or the road, between 1 and 13 m from the car; the left arrow turns it away, and released
// at speed it swings back behind.
TEST(CarDemoSceneTest, TheChaseViewFollowsTheCarRoundTheBlock)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step)) << "R by the car seats him";
    DrivableVehicle& car = *runner.GetScene().Find("Car")->GetComponent<DrivableVehicle>();
    const CityLayout& layout = runner.GetScene().Find("City")->GetComponent<CityBuilder>()->GetLayout();
    CameraManager& cameras = CameraManager::Instance();
    ASSERT_EQ(cameras.GetCameraTarget(), &car.GetTransform());
    ASSERT_NE(dynamic_cast<VehicleCameraMode*>(cameras.GetCurrentCameraMode()), nullptr);
    // Watched from the chase view on, once the blend from the on-foot view has ended.
    for (int frame = 0; frame < 100 && cameras.IsInTransition(); ++frame)
        runner.Step(1, Step);
    ASSERT_FALSE(cameras.IsInTransition());
    const Transform& pose = car.GetTransform();
    const Transform& eye = cameras.GetCamera()->GetTransform();
    const Rigidbody& body = *car.GetGameObject().GetComponent<Rigidbody>();
    const Vector3 start = pose.GetPosition();
    std::vector<Vector3> route = LoopCorners(layout, start);
    ASSERT_EQ(route.size(), 4u);
    route.push_back(start);
    ChaseWatch watch{layout, pose, eye};
    auto viewOffTravel = [&] {
        Vector3 view = eye.GetForward(), travel = body.GetVelocity();
        return std::fabs(Mathf::DeltaAngle(HeadingOf(view), HeadingOf(travel)));
    };

    KeyFollower follower(runner);
    std::size_t next = 0;
    bool turning = false;
    int sinceTurn = -1; // steps since the last corner's turn ended
    std::vector<float> afterTurns;
    for (float time = 0.0f; time < 90.0f && next < route.size(); time += Step)
    {
        Vector3 flat = pose.GetPosition();
        flat.y = 0.0f;
        const float distance = Vector3::Distance(flat, route[next]);
        if (distance < (next + 1 == route.size() ? 10.0f : CornerReached))
        {
            ++next;
            turning = next < route.size();
            continue;
        }
        follower.Drive(pose, car.Speed(), route[next],
                       distance < BrakingDistance ? CornerSpeed : CruiseSpeed);
        runner.Step(1, Step);
        watch.Check();
        Vector3 toCorner = route[next] - pose.GetPosition(), forward = pose.GetForward();
        toCorner.y = forward.y = 0.0f;
        if (turning && Vector3::Angle(forward, toCorner) < 5.0f)
        {
            turning = false; // straight on toward the next corner
            sinceTurn = 0;
        }
        else if (sinceTurn >= 0 && ++sinceTurn == 100)
        {
            afterTurns.push_back(viewOffTravel());
            sinceTurn = -1;
        }
    }
    ASSERT_EQ(next, route.size()) << "stuck before corner " << next;
    ASSERT_GE(afterTurns.size(), 3u);
    for (std::size_t turn = 0; turn < afterTurns.size(); ++turn)
        EXPECT_LT(afterTurns[turn], 15.0f) << "2 s after turn " << turn;

    // Round again to the first corner; at speed on the straight the left arrow holds for 2 s.
    route = LoopCorners(layout, start);
    next = 0;
    float turnedAway = 0.0f, lastHeading = HeadingOf(eye.GetForward());
    int holding = -1, released = -1, backAfter = -1;
    for (int steps = 0; steps < 3000 && backAfter < 0; ++steps)
    {
        Vector3 flat = pose.GetPosition();
        flat.y = 0.0f;
        if (Vector3::Distance(flat, route[next]) < CornerReached)
            next = (next + 1) % route.size();
        const float distance = Vector3::Distance(flat, route[next]);
        follower.Drive(pose, car.Speed(), route[next],
                       distance < BrakingDistance ? CornerSpeed : CruiseSpeed);
        if (holding < 0 && released < 0 && car.Speed() > 40.0f && distance > 80.0f)
        {
            follower.Hold(KeyCode::LeftArrow, true);
            holding = 0;
        }
        else if (holding >= 0 && ++holding == 100)
        {
            follower.Hold(KeyCode::LeftArrow, false);
            holding = -1;
            released = 0;
        }
        runner.Step(1, Step);
        watch.Check();
        const float heading = HeadingOf(eye.GetForward());
        if (holding >= 0)
            turnedAway += Mathf::DeltaAngle(lastHeading, heading);
        lastHeading = heading;
        if (released >= 0 && ++released > 50 && viewOffTravel() < 15.0f)
            backAfter = released;
    }
    EXPECT_LT(turnedAway, -90.0f) << "the left arrow turns the view left by more than 90°";
    EXPECT_GT(backAfter, 0) << "never back behind the car";
    EXPECT_LE(backAfter, 250) << "back behind within 5 s";

    EXPECT_EQ(watch.insideBuilding, 0);
    EXPECT_EQ(watch.belowRoad, 0) << "lowest " << watch.lowest;
    EXPECT_EQ(watch.tooNear, 0) << "nearest " << watch.nearest;
    EXPECT_EQ(watch.tooFar, 0) << "farthest " << watch.farthest;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Seated, no key held, on the demo's flat road: the car stands. Its centre of mass a little ahead of
// the axles' middle sits it a hair nose down, and that must not drive it anywhere.
TEST(CarDemoSceneTest, SeatedWithNoKeyHeldTheCarStandsOnTheFlatRoad)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step));
    GameObject* carObject = runner.GetScene().Find("Car");
    ASSERT_NE(carObject, nullptr);
    runner.Step(50, Step); // settled on its springs
    const Vector3 seated = carObject->GetTransform().GetPosition();

    runner.Step(500, Step); // 10 s

    Vector3 moved = carObject->GetTransform().GetPosition() - seated;
    moved.y = 0.0f;
    EXPECT_LT(moved.Magnitude(), 0.03f) << moved;
    EXPECT_NE(carObject->GetComponent<DrivableVehicle>()->GetController(), nullptr) << "still seated";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
