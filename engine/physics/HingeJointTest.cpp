#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// A 2 m bar hinged at its left end to the world, about z, starting level: gravity swings it down.
class HingeJointTest : public testing::Test
{
protected:
    HingeJointTest()
    {
        bar.AddComponent<Rigidbody>().SetMass(5.0f);
        hinge.SetAnchor({-1, 0, 0});
        hinge.SetAxis(Vector3::Forward);
    }

    // The bar's angle about z from level, degrees: down is negative.
    float BarAngle() const
    {
        const Vector3 along = bar.GetTransform().GetRight();
        return std::atan2(along.y, along.x) * 57.29578f;
    }

    HeadlessRunner runner;
    GameObject& bar = MakeBox(runner, "Bar", {1, 0, 0}, {2, 0.2f, 0.2f});
    HingeJoint& hinge = bar.AddComponent<HingeJoint>();
};

struct SwingCase
{
    const char* name;
    bool useLimits;
    JointLimits limits;
    float lowest; // degrees the bar reaches at most below level
};

const SwingCase SwingCases[] = {
    {"Free", false, {0, 0}, -85.0f},
    {"LimitedBothWays", true, {-30, 30}, -30.0f},
    {"LimitsGivenBackwards", true, {45, -45}, -45.0f},
    {"WideLimits", true, {-160, 160}, -85.0f},
};

class HingeSwing : public HingeJointTest, public testing::WithParamInterface<SwingCase>
{
};

TEST_P(HingeSwing, StaysWithinItsLimits)
{
    hinge.SetLimits(GetParam().limits);
    hinge.SetUseLimits(GetParam().useLimits);
    float lowest = 0.0f;
    float drift = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        runner.StepPhysics();
        lowest = std::min(lowest, BarAngle());
        drift =
            std::max(drift, Vector3::Distance(bar.GetTransform().TransformPoint({-1, 0, 0}), Vector3::Zero));
    }

    if (GetParam().lowest > -80.0f)
        EXPECT_NEAR(lowest, GetParam().lowest, 3.0f);
    else
        EXPECT_LT(lowest, GetParam().lowest);
    EXPECT_LT(drift, 0.05f); // the hinged end stays put (the solver gives a little at the stops)
    EXPECT_TRUE(hinge.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeSwing, testing::ValuesIn(SwingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HingeJointTest, LimitsSwitchOffAtRunTime)
{
    hinge.SetLimits({-20, 20});
    hinge.SetUseLimits(true);
    runner.StepPhysics(50);
    ASSERT_GT(BarAngle(), -23.0f);
    EXPECT_NEAR(hinge.GetAngle(), BarAngle(), 2.0f);

    hinge.SetUseLimits(false);
    runner.StepPhysics(50);

    EXPECT_LT(BarAngle(), -60.0f);
}

} // namespace
