#include "engine/physics/WheelModel.h"

#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// One wheel of radius 0.5 with 0.3 m of travel, standing on flat ground, heading +Z. Loads of 3500 N
// (0.1 m compression at 35000 N/m) carry 1500/4 kg.
WheelStepInput Standing()
{
    WheelStepInput input;
    input.grounded = true;
    input.hitDistance = 0.7f; // 0.8 m of reach, 0.1 m compressed
    input.up = Vector3::Up;
    input.heading = Vector3::Forward;
    input.groundNormal = Vector3::Up;
    input.massShare = 375.0f;
    input.deltaTime = 0.02f;
    return input;
}

struct WheelCase
{
    const char* name;
    float motorTorque;
    float brakeTorque;
    Vector3 pointVelocity;
    float hitDistance;
    Vector3 force; // x across, y up, z along the heading
};

const WheelCase WheelCases[] = {
    {"AtRestOnlyTheSpring", 0, 0, {0, 0, 0}, 0.7f, {0, 3500, 0}},
    {"DamperResistsSinking", 0, 0, {0, -0.1f, 0}, 0.7f, {0, 3950, 0}},
    {"ReboundNeverPulls", 0, 0, {0, 2.0f, 0}, 0.7f, {0, 0, 0}},
    {"BottomedOutStopsAtTravel", 0, 0, {0, 0, 0}, 0.3f, {0, 10500, 0}},
    {"MotorPushesAlongHeading", 300, 0, {0, 0, 0}, 0.7f, {0, 3500, 600}},
    {"MotorBeyondGripSlips", 5000, 0, {0, 0, 0}, 0.7f, {0, 3500, 3500}},
    // 0.1 m/s × 375 kg / 0.02 s = 1875 N stops it; the brake's 800000 N·m must not throw it back.
    {"BrakeStopsButNeverReverses", 0, 800000, {0, 0, 0.1f}, 0.7f, {0, 3500, -1875}},
    {"WeakBrakeSlowsByItsTorque", 0, 100, {0, 0, 5}, 0.7f, {0, 3500, -200}},
    {"SidewaysSlideHeldWithinGrip", 0, 0, {0.05f, 0, 0}, 0.7f, {-937.5f, 3500, 0}},
    {"FastSlideLimitedByGrip", 0, 0, {10, 0, 0}, 0.7f, {-3500, 3500, 0}},
};

class WheelForces : public testing::TestWithParam<WheelCase>
{
};

TEST_P(WheelForces, FollowSpringDamperAndGrip)
{
    const WheelCase& c = GetParam();
    WheelStepInput input = Standing();
    input.motorTorque = c.motorTorque;
    input.brakeTorque = c.brakeTorque;
    input.pointVelocity = c.pointVelocity;
    input.hitDistance = c.hitDistance;

    const WheelStepResult result = StepWheel(WheelSettings{}, input, 0.0f);

    EXPECT_NEAR(result.force.x, c.force.x, 0.05f);
    EXPECT_NEAR(result.force.y, c.force.y, 0.05f);
    EXPECT_NEAR(result.force.z, c.force.z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelForces, testing::ValuesIn(WheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelModelTest, SteeredWheelTurnsItsGripWithIt)
{
    WheelStepInput input = Standing();
    input.heading = Vector3::Right; // steered a quarter turn
    input.motorTorque = 300;

    const WheelStepResult result = StepWheel(WheelSettings{}, input, 0.0f);

    EXPECT_NEAR(result.force.x, 600, 0.05f);
    EXPECT_NEAR(result.force.z, 0, 0.05f);
}

// A body standing at rest a hair nose down or leaning to one side: the ground takes the load along
// its normal, so nothing pushes the body along the road.
TEST(WheelModelTest, AtRestATiltedBodyIsPushedOnlyStraightUpByFlatGround)
{
    for (const Vector3& axis : {Vector3::Right, Vector3::Forward})
    {
        WheelStepInput input = Standing();
        const Quaternion tilt = Quaternion::AngleAxis(0.5f, axis);
        input.up = tilt * Vector3::Up;
        input.heading = tilt * Vector3::Forward;

        const WheelStepResult result = StepWheel(WheelSettings{}, input, 0.0f);

        EXPECT_NEAR(result.force.x, 0.0f, 1e-3f) << axis;
        EXPECT_NEAR(result.force.z, 0.0f, 1e-3f) << axis;
        EXPECT_NEAR(result.force.y, 3500.0f * std::cos(0.5f * 3.14159265f / 180.0f), 0.05f) << axis;
        EXPECT_NEAR(result.load, result.force.y, 1e-3f) << axis;
    }
}

// Standing on a 3 degree slope, along it and across it: a firm brake and the side grip stop the speed
// the weight would give the wheel's share of the body within the step, so the two sum to no pull.
TEST(WheelModelTest, AtRestOnASlopeBrakeAndSideGripCancelTheWeightsPull)
{
    const Vector3 gravity{0, -9.81f, 0};
    for (const Vector3& axis : {Vector3::Right, Vector3::Forward})
    {
        WheelStepInput input = Standing();
        const Quaternion tilt = Quaternion::AngleAxis(3.0f, axis);
        input.up = input.groundNormal = tilt * Vector3::Up;
        input.heading = tilt * Vector3::Forward;
        input.gravity = gravity;
        input.brakeTorque = 800000;

        const WheelStepResult result = StepWheel(WheelSettings{}, input, 0.0f);

        const Vector3 pull = Vector3::ProjectOnPlane(result.force + gravity * input.massShare, input.up);
        EXPECT_LT(pull.Magnitude(), 0.05f) << axis << " " << pull;
    }
}

TEST(WheelModelTest, RollsWithTheGroundAndSpinsFreelyInTheAir)
{
    WheelStepInput input = Standing();
    input.pointVelocity = {0, 0, 10};
    EXPECT_NEAR(StepWheel(WheelSettings{}, input, 0.0f).angularVelocity, 20.0f, 1e-4f);

    WheelStepInput air;
    air.deltaTime = 0.02f;
    air.motorTorque = 100; // inertia 0.5 × 20 kg × 0.25 m² = 2.5 kg·m²: 40 rad/s² for a step
    EXPECT_NEAR(StepWheel(WheelSettings{}, air, 20.0f).angularVelocity, 20.8f, 1e-4f);
    air.motorTorque = 0;
    air.brakeTorque = 1e6f;
    EXPECT_EQ(StepWheel(WheelSettings{}, air, 20.0f).angularVelocity, 0.0f); // stops, never turns back
}

} // namespace
