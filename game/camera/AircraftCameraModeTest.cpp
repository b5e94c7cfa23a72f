/*
 * Runs the aircraft camera on a headless rig in 0.02 s steps and checks how it follows the anchor,
 * turns with the craft, waits for a missing anchor and ignores the stick. The fixture builds a
 * craft and an anchor that are not yet linked; a test links them with Equip and then activates the
 * mode, except where the missing anchor is the point.
 */
#include "game/camera/AircraftCameraMode.h"

#include "engine/core/Log.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableShark.h"

#include <gtest/gtest.h>

#include <cmath>

// A jet high over an open fixture with its camera anchor 8 m behind and 3 m above.
class AircraftCameraModeTest : public testing::Test
{
protected:
    // The anchor starts at (0, 103, -8) in the world. The rig is started and stepped before it is
    // given its target, and the mode is left for each test to activate.
    AircraftCameraModeTest()
    {
        jet = &runner.GetScene().CreateGameObject("Jet");
        jet->GetTransform().SetPosition(Vector3(0.0f, 100.0f, 0.0f));
        anchor = &runner.GetScene().CreateGameObject("CameraTarget");
        anchor->GetTransform().SetParent(&jet->GetTransform(), false);
        anchor->GetTransform().SetLocalPosition(Vector3(0.0f, 3.0f, -8.0f));
        rig.Start();
        runner.Step(2, 0.02f);
        rig.manager->SetCameraTarget(&jet->GetTransform());
    }

    template <typename Craft> void Equip() { jet->AddComponent<Craft>().CameraTarget = &anchor->GetTransform(); }
    void Activate() { rig.manager->SetMode(CameraMode::Type::Aircraft, true); }
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    void ActivateAndSettle()
    {
        Activate();
        ASSERT_TRUE(rig.SettleSwitch());
    }
    Vector3 Eye() { return rig.Eye().GetPosition(); }
    Vector3 Anchor() { return anchor->GetTransform().GetPosition(); }

    HeadlessRunner runner;
    CameraRig rig{runner};
    GameObject* jet = nullptr;
    GameObject* anchor = nullptr;
};

// Across at once, up by 16 % of the gap per 0.02 s step.
TEST_F(AircraftCameraModeTest, AClimbingJetIsFollowedAcrossAtOnceAndUpAtEightPerSecond)
{
    Equip<DrivableAircraft>();
    Activate();
    // Two seconds, after which 0.84 to the power of 100 leaves practically nothing of the height
    // gap.
    runner.Step(100, 0.02f);
    ASSERT_NEAR(Eye().y, Anchor().y, 0.01f);
    jet->GetTransform().SetPosition(Vector3(5.0f, 110.0f, 20.0f));
    float gap = Anchor().y - Eye().y;
    for (int step = 0; step < 5; ++step)
    {
        runner.Step(0.02f);
        EXPECT_NEAR(Eye().x, Anchor().x, 1e-3f);
        EXPECT_NEAR(Eye().z, Anchor().z, 1e-3f);
        const float now = Anchor().y - Eye().y;
        // A step closes 8 x 0.02 = 0.16 of the gap and leaves 0.84: a gap of 10 becomes 8.4, then
        // 7.056.
        EXPECT_NEAR(now, gap * 0.84f, 0.01f) << "step " << step;
        gap = now;
    }
}

TEST_F(AircraftCameraModeTest, ARollRollsTheCamera)
{
    Equip<DrivableAircraft>();
    ActivateAndSettle();
    // Turned on all three axes, so copying the heading alone would not pass.
    jet->GetTransform().SetRotation(Quaternion::Euler(-10.0f, 30.0f, 45.0f));
    runner.Step(2, 0.02f);
    EXPECT_LT(Quaternion::Angle(rig.Eye().GetRotation(), jet->GetTransform().GetRotation()), 0.01f);
}

TEST_F(AircraftCameraModeTest, ASharkAnchorServesWhenThereIsNoAircraft)
{
    Equip<DrivableShark>();
    Activate();
    runner.Step(100, 0.02f);
    EXPECT_LT(Vector3::Distance(Eye(), Anchor()), 0.01f);
}

// Without an anchor the camera stays where it was, warns once, and takes the jet's anchor the step
// after it appears.
TEST_F(AircraftCameraModeTest, WithoutAnAnchorNothingIsPlacedUntilOneAppears)
{
    LogCapture log;
    Activate();
    const Vector3 before = Eye();
    runner.Step(20, 0.02f);
    EXPECT_LT(Vector3::Distance(Eye(), before), 1e-4f) << "never to the origin";
    // The anchor is looked for on each physics step, yet the warning is logged once per
    // activation.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Equip<DrivableAircraft>();
    runner.Step(0.02f);
    EXPECT_EQ(rig.aircraft->GetAnchor(), &anchor->GetTransform());
    // Only x is compared with the anchor, since after a single step the height is still catching
    // up.
    EXPECT_NEAR(Eye().x, Anchor().x, 1e-3f);
}

TEST_F(AircraftCameraModeTest, TheStickChangesNothing)
{
    Equip<DrivableAircraft>();
    ActivateAndSettle();
    // Lets the height come to rest, so that any later movement could come only from the stick.
    runner.Step(60, 0.02f);
    const Vector3 still = Eye();
    const Quaternion facing = rig.Eye().GetRotation();
    VirtualAxis stick = CrossPlatformInput::CreateAxis("Horizontal_R");
    stick.Update(1.0f);
    runner.Step(20, 0.02f);
    EXPECT_LT(Vector3::Distance(Eye(), still), 1e-3f);
    EXPECT_LT(Quaternion::Angle(rig.Eye().GetRotation(), facing), 0.01f);
}
