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
#include "game/city/CityBuilder.h"
#include "game/city/CityLayout.h"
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
    EXPECT_TRUE(car.VehicleSubstrateColider->IsActiveSelf());
    EXPECT_FALSE(car.Wheels->IsActiveSelf());
    EXPECT_TRUE(car.SimpleModel->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
