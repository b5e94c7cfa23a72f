#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// A 1 m limb hanging from a ball joint at its top (tied to the world, twist axis down the limb)
// takes a sideways kick at its foot: it swings out only as far as its cone allows, give or take the
// few degrees it travels in the step that reaches the limit.
struct SwingCase
{
    const char* name;
    float swingSpan; // degrees, both ways across the axis
    float widest;    // degrees the limb may reach from hanging straight
};

const SwingCase SwingCases[] = {
    {"TightShoulder", 20.0f, 26.0f},
    {"LooseHip", 60.0f, 66.0f},
};

class ConeTwistSwing : public testing::TestWithParam<SwingCase>
{
};

TEST_P(ConeTwistSwing, LimbStaysInsideItsCone)
{
    HeadlessRunner runner;
    GameObject& limb = MakeBox(runner, "Limb", {0, 4.5f, 0}, {0.2f, 1, 0.2f});
    Rigidbody& body = limb.AddComponent<Rigidbody>();
    body.SetMass(4.0f);
    ConeTwistJoint& joint = limb.AddComponent<ConeTwistJoint>();
    joint.SetAnchor({0, 0.5f, 0});
    joint.SetAxis(Vector3::Down);
    joint.SetSpans(GetParam().swingSpan, GetParam().swingSpan, 10.0f);
    runner.StepPhysics();
    ASSERT_TRUE(joint.IsConnected());

    body.AddForceAtPosition({10, 0, 0}, {0, 4.0f, 0}, ForceMode::Impulse);
    float widest = 0.0f;
    for (int step = 0; step < 60; ++step)
    {
        runner.StepPhysics();
        const float cosine = std::clamp(limb.GetTransform().GetUp().y, -1.0f, 1.0f);
        widest = std::max(widest, std::acos(cosine) * 57.29578f);
    }

    EXPECT_GT(widest, GetParam().swingSpan * 0.8f); // the kick reached the limit
    EXPECT_LT(widest, GetParam().widest);
    const Vector3 top = limb.GetTransform().TransformPoint({0, 0.5f, 0});
    EXPECT_LT(Vector3::Distance(top, {0, 5, 0}), 0.02f); // still hanging from its joint
}

INSTANTIATE_TEST_SUITE_P(Spans, ConeTwistSwing, testing::ValuesIn(SwingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedJointTest, CarriedBodyKeepsItsPlaceOnTheOtherAndBothFall)
{
    HeadlessRunner runner;
    GameObject& base = MakeBox(runner, "Base", {0, 10, 0}, {1, 1, 1});
    Rigidbody& baseBody = base.AddComponent<Rigidbody>();
    GameObject& load = MakeBox(runner, "Load", {1.5f, 10, 0}, {1, 1, 1}); // a lever arm to the side
    load.AddComponent<Rigidbody>();
    load.AddComponent<FixedJoint>().SetConnectedBody(&baseBody);

    runner.StepPhysics(30);

    const Vector3 offset = base.GetTransform().InverseTransformPoint(load.GetTransform().GetPosition());
    EXPECT_LT(Vector3::Distance(offset, {1.5f, 0, 0}), 0.02f);
    EXPECT_LT(base.GetTransform().GetPosition().y, 9.0f); // falling, not held up by the joint
    EXPECT_NEAR(baseBody.GetVelocity().y, load.GetComponent<Rigidbody>()->GetVelocity().y, 0.05f);
}

} // namespace
