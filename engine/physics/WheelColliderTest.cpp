#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// A 1500 kg car body on four wheel colliders, on a flat box whose top is y = 0.
class WheelColliderTest : public testing::Test
{
protected:
    WheelColliderTest()
    {
        MakeBox(runner, "Road", {0, -0.5f, 0}, {400, 1, 400});
        car.GetTransform().SetPosition({0, 1.0f, 0});
        body.SetMass(1500.0f);
        car.AddComponent<BoxCollider>().SetSize({1.8f, 0.5f, 4.0f});
        body.SetCenterOfMass({0, -0.2f, 0});
        for (const Vector3& corner : {Vector3{-0.9f, -0.3f, 1.4f}, Vector3{0.9f, -0.3f, 1.4f},
                                      Vector3{-0.9f, -0.3f, -1.4f}, Vector3{0.9f, -0.3f, -1.4f}})
        {
            GameObject& holder = runner.GetScene().CreateGameObject("Wheel");
            holder.GetTransform().SetParent(&car.GetTransform());
            holder.GetTransform().SetLocalPosition(corner);
            WheelCollider& wheel = holder.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheel.SetSuspensionDistance(0.3f);
            wheels.push_back(&wheel);
        }
    }

    void Drive(float motor, float brake, float steer, int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            for (std::size_t i = 0; i < wheels.size(); ++i)
            {
                wheels[i]->motorTorque = motor;
                wheels[i]->brakeTorque = brake;
                wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
            }
            runner.StepPhysics();
        }
    }

    float ForwardSpeed() const { return Vector3::Dot(body.GetVelocity(), car.GetTransform().GetForward()); }

    HeadlessRunner runner;
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    Rigidbody& body = car.AddComponent<Rigidbody>();
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, SettlesOnItsSuspension)
{
    Drive(0, 0, 0, 150);

    EXPECT_LT(body.GetVelocity().Magnitude(), 0.05f);
    const float height = car.GetTransform().GetPosition().y;
    EXPECT_GT(height, 0.35f + 0.3f);        // held above the road by the springs, not lying on it
    EXPECT_LT(height, 0.3f + 0.35f + 0.3f); // and sagging under the load
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_TRUE(wheel->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1500.0f * 9.81f / 4.0f, 400.0f);
        EXPECT_EQ(hit.collider->GetName(), "Road");
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.35f, 0.02f); // the wheel's centre one radius above the road
    }
}

TEST_F(WheelColliderTest, AcceleratesBrakesToAStopAndSteers)
{
    Drive(0, 0, 0, 50);
    Drive(1500, 0, 0, 100); // 1500 N·m on each wheel for 2 s

    const float speed = ForwardSpeed();
    EXPECT_GT(speed, 5.0f);
    EXPECT_LT(std::abs(body.GetVelocity().x), 0.1f);
    EXPECT_GT(wheels[0]->GetRpm(), 100.0f);

    int stepsToStop = 0;
    float lowest = speed;
    while (ForwardSpeed() > 0.05f && stepsToStop < 200)
    {
        Drive(0, 3000, 0, 1);
        lowest = std::min(lowest, ForwardSpeed());
        ++stepsToStop;
    }
    EXPECT_LT(stepsToStop, 150);
    Drive(0, 800000, 0, 20); // the strongest brake of the game holds, it never throws the car back
    EXPECT_GT(ForwardSpeed(), -0.05f);
    EXPECT_LT(body.GetVelocity().Magnitude(), 0.05f);

    const Vector3 start = car.GetTransform().GetPosition();
    Drive(1500, 0, 25, 60);
    const Vector3 heading = car.GetTransform().GetForward();
    EXPECT_GT(heading.x, 0.2f); // positive steering turns right
    EXPECT_GT(car.GetTransform().GetPosition().x, start.x + 0.2f);
    EXPECT_GT(car.GetTransform().GetUp().y, 0.9f); // and it stays on its wheels
}

// The game's strongest settings on the 1500 kg car: full throttle gathers speed without lifting or
// flipping it, and the heaviest brake then stops it without throwing it back.
TEST_F(WheelColliderTest, StrongestEngineAndBrakeStayOnTheRoad)
{
    Drive(0, 0, 0, 50);
    float highest = 0.0f;
    for (int step = 0; step < 150; ++step)
    {
        Drive(30000, 0, 0, 1);
        highest = std::max(highest, car.GetTransform().GetPosition().y);
        ASSERT_GT(car.GetTransform().GetUp().y, 0.95f) << step;
    }
    EXPECT_GT(ForwardSpeed(), 15.0f);
    EXPECT_LT(ForwardSpeed(), 90.0f);
    EXPECT_LT(highest, 0.35f + 0.3f + 0.3f + 0.05f); // the wheels never leave the road
    for (WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded());

    Drive(0, 800000, 0, 150);
    EXPECT_LT(body.GetVelocity().Magnitude(), 0.1f);
    EXPECT_GT(car.GetTransform().GetUp().y, 0.95f);
}

TEST_F(WheelColliderTest, WheelInTheAirIsNotGroundedAndHangsAtFullTravel)
{
    car.GetTransform().SetPosition({0, 5, 0});
    runner.StepPhysics();

    EXPECT_FALSE(wheels[0]->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, nullptr);
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, car.GetTransform().GetPosition().y - 0.3f - 0.3f, 0.01f);
}

struct SlopeCase
{
    const char* name;
    float degrees;
    Vector3 axis;      // Right: the road climbs ahead, Forward: it falls away to one side
    float brakeTorque; // N·m on each wheel
    bool holds;
};

// The road tilted by a gentle 3 degrees under the 1500 kg car on wheels of 0.35 m: the brakes the
// controllers set (800000 while braking, 100 when stopped, 10 when parked) hold it still as long as
// they outweigh the slope's pull, and the side grip holds it across the slope with no brake at all.
const SlopeCase SlopeCases[] = {
    {"StrongestBrakeHoldsUphill", 3.0f, Vector3::Right, 800000.0f, true},
    {"StoppedBrakeHolds", 3.0f, Vector3::Right, 100.0f, true},
    {"StoppedBrakeHoldsDownhill", -3.0f, Vector3::Right, 100.0f, true},
    {"WeakBrakeGivesWay", 3.0f, Vector3::Right, 10.0f, false},
    {"SideGripHoldsAcrossTheSlope", 3.0f, Vector3::Forward, 0.0f, true},
};

class WheelColliderSlope : public WheelColliderTest, public testing::WithParamInterface<SlopeCase>
{
};

TEST_P(WheelColliderSlope, BrakeAndSideGripHoldTheCarAtRest)
{
    const SlopeCase& c = GetParam();
    const Quaternion tilt = Quaternion::AngleAxis(c.degrees, c.axis);
    runner.GetScene().Find("Road")->GetTransform().SetRotation(tilt);
    car.GetTransform().SetRotation(tilt);
    Drive(0, 800000, 0, 100); // settled on its springs, held
    const Vector3 start = car.GetTransform().GetPosition();

    Drive(0, c.brakeTorque, 0, 500); // 10 s

    const float moved = (car.GetTransform().GetPosition() - start).Magnitude();
    if (c.holds)
        EXPECT_LT(moved, 0.01f);
    else
        EXPECT_GT(moved, 1.0f);
    EXPECT_GT(car.GetTransform().GetUp().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, WheelColliderSlope, testing::ValuesIn(SlopeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
