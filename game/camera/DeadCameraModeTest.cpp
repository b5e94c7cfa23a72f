#include "game/camera/DeadCameraMode.h"

#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

class DeadCameraModeTest : public testing::Test
{
protected:
    DeadCameraModeTest()
    {
        rig.Start();
        runner.Step(200, 0.02f); // the on-foot camera settled behind the hero, level
    }

    Vector3 Forward() { return rig.Eye().GetForward(); }
    float Pitch() { return std::asin(-Forward().y) * Mathf::Rad2Deg; } // degrees, downward positive
    float Heading() { return std::atan2(Forward().x, Forward().z) * Mathf::Rad2Deg; }

    HeadlessRunner runner;
    CameraRig rig{runner};
};

// "RotationSpeed" 0.5 rad/s: once round in 4π s, about 12.6 s, at the configured 50° whatever the
// level pitch the death began with, and at the distance the camera had then.
TEST_F(DeadCameraModeTest, CirclesTheBodyOnceInAboutTwelvePointSixSeconds)
{
    ASSERT_NEAR(Pitch(), 0.0f, 0.5f);
    rig.manager->SetMode(CameraMode::Type::Dead);
    const float distance = rig.dead->GetTargetDistance();
    ASSERT_GT(distance, 1.0f);
    runner.Step(60, 0.02f); // past the switch's blend

    const int frames = static_cast<int>(std::round(4.0f * Mathf::PI / 0.02f));
    float turned = 0.0f;
    float heading = Heading();
    for (int frame = 0; frame < frames; ++frame)
    {
        runner.Step(0.02f);
        turned += Mathf::DeltaAngle(heading, Heading());
        heading = Heading();
    }

    EXPECT_NEAR(Mathf::Abs(turned), 360.0f, 1.0f);
    EXPECT_NEAR(Pitch(), 50.0f, 0.01f);
    const Vector3 body = rig.hero->GetTransform().GetPosition();
    EXPECT_NEAR(Vector3::Distance(rig.Eye().GetPosition(), body), distance, 0.01f);
    EXPECT_GT(Vector3::Dot((body - rig.Eye().GetPosition()).Normalized(), Forward()), 0.999f)
        << "it looks at the body all the way round";
}
