/*
 * Runs the manager and its modes frame by frame in a headless scene and checks mode switching,
 * transitions, update order and the view calculations. The fixture puts an extra mode, PoseMode,
 * beside the manager; its constant pose makes the end of a transition known in advance, and its
 * call list shows the order of steps. Tests start the rig themselves, because the manager collects
 * its modes at the start: whatever must be present or captured by then is set up first.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
// Holds the camera at one pose every frame, and notes when its steps ran against the input refreshes.
class PoseMode : public CameraMode
{
public:
    Vector3 position{10.0f, 5.0f, 0.0f};
    Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    float fov = 40.0f;
    ScriptedCameraInput* input = nullptr;
    int refreshes = 0; // input refreshes counted by the preset
    std::vector<std::string> calls;

    Type GetType() const override { return Type::Debug; }
    // Each entry carries the number of input refreshes so far, so the list shows whether a step
    // ran before or after the refresh of its frame.
    void FixedStepUpdate() override { calls.push_back("fixed after " + std::to_string(Refreshes())); }
    void GameUpdate() override { calls.push_back("frame after " + std::to_string(Refreshes())); }
    void PostUpdate() override
    {
        // Written every late update, as a real mode does, so a transition always blends toward
        // exactly this pose.
        camera->GetTransform().SetPositionAndRotation(position, rotation);
        camera->SetFieldOfView(fov);
    }

private:
    int Refreshes() const { return input ? input->updates : 0; }
};
} // namespace

class CameraManagerTest : public testing::Test
{
protected:
    CameraManagerTest()
    {
        GameObject& object = runner.GetScene().CreateGameObject("Pose");
        // The manager looks for modes among its siblings, so the object goes under the same
        // parent, and before Start.
        object.GetTransform().SetParent(rig.managerObject->GetTransform().GetParent(), false);
        pose = &object.AddComponent<PoseMode>();
        pose->input = rig.preset;
    }

    Vector3 EyePosition() const { return rig.Eye().GetPosition(); }

    HeadlessRunner runner;
    CameraRig rig{runner};
    PoseMode* pose = nullptr;
};

TEST_F(CameraManagerTest, TheStartModeActivatesWithoutATransitionAndAloneIsShown)
{
    int finished = 0;
    CameraManager& manager = rig.Start();
    manager.RegisterTransitionCallback([&] { ++finished; });
    runner.Step(10, 0.02f);

    EXPECT_EQ(manager.GetCurrentCameraMode(), rig.thirdPerson);
    EXPECT_FALSE(manager.IsInTransition());
    EXPECT_TRUE(rig.thirdPerson->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(rig.thirdPersonBig->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(pose->GetGameObject().IsActiveSelf());
    EXPECT_EQ(finished, 0);
}

TEST_F(CameraManagerTest, SettingTheCurrentModeChangesNothing)
{
    CameraManager& manager = rig.Start();
    // Asks for a fast switch on purpose: SetMode returns before storing the flag, so it must still
    // read false.
    EXPECT_EQ(manager.SetMode(rig.thirdPerson, true), rig.thirdPerson);
    EXPECT_FALSE(manager.IsFastTranslation());
    EXPECT_FALSE(manager.IsInTransition());
}

TEST_F(CameraManagerTest, AMissingTypeThrowsNamingIt)
{
    CameraManager& manager = rig.Start();
    // Caught by hand because the message is checked, not just the type.
    try
    {
        manager.SetMode(CameraMode::Type::Shark);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Camera Manager not contains moode for 'Shark' mode type.");
    }
    EXPECT_EQ(manager.GetCurrentCameraMode(), rig.thirdPerson);
}

TEST_F(CameraManagerTest, ASecondModeOfOneTypeIsRefused)
{
    GameObject& twin = runner.GetScene().CreateGameObject("Twin");
    // Added after the rig's own modes, so the twin is met second and is the one refused.
    twin.GetTransform().SetParent(rig.managerObject->GetTransform().GetParent(), false);
    twin.AddComponent<ThirdPersonConfig>();
    twin.AddComponent<ThirdPersonCameraMode>();
    // The refusal is logged while the manager is created, so capturing has to begin before Start.
    LogCapture log;
    CameraManager& manager = rig.Start();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Twin"));
    EXPECT_EQ(&manager.GetCameraModeByType(CameraMode::Type::ThirdPerson), rig.thirdPerson);
}

// Normal transition: smoothing 0.5 s, at most 1 s. The snapshot chases the mode's pose and is on it
// by the end; the callbacks run once, on the step that meets it.
TEST_F(CameraManagerTest, ATransitionMeetsTheModesPoseByItsTimeMaxAndCallsBackOnce)
{
    int finished = 0;
    CameraManager& manager = rig.Start();
    manager.RegisterTransitionCallback([&] { ++finished; });
    runner.Step(5, 0.02f);
    const Vector3 start = EyePosition();
    manager.SetMode(pose);
    runner.Step(0.02f);
    EXPECT_TRUE(manager.IsInTransition());
    EXPECT_LT(Vector3::Distance(EyePosition(), start), 0.5f) << "no jump at the switch";
    int frames = 1;
    // The cap ends the loop if the transition never finishes; the bounds below then fail.
    while (manager.IsInTransition() && frames < 200)
    {
        runner.Step(0.02f);
        ++frames;
    }
    // 1 s at 0.02 s a frame is 50 frames, with five to spare.
    EXPECT_LE(frames, 55) << "by 1 s, and a step or two to meet";
    EXPECT_GE(frames, 10) << "smoothed, not snapped";
    EXPECT_LT(Vector3::Distance(EyePosition(), pose->position), 0.05f);
    // The field of view is blended along with the pose.
    EXPECT_NEAR(rig.camera->GetFieldOfView(), 40.0f, 0.001f);
    EXPECT_EQ(finished, 1);
    runner.Step(10, 0.02f);
    EXPECT_EQ(finished, 1);
}

// A paused frame places nothing: the chase holds where it is and goes on afterwards.
TEST_F(CameraManagerTest, AZeroTimeFrameHoldsTheTransition)
{
    int finished = 0;
    CameraManager& manager = rig.Start();
    manager.RegisterTransitionCallback([&] { ++finished; });
    runner.Step(5, 0.02f);
    manager.SetMode(pose);
    runner.Step(3, 0.02f);
    const Vector3 before = EyePosition();
    runner.Step(0.0f);
    EXPECT_TRUE(manager.IsInTransition());
    // Exact equality, since a frame of zero length must not move the camera at all.
    EXPECT_EQ(EyePosition(), before);
    EXPECT_EQ(finished, 0);
    runner.Step(0.02f);
    EXPECT_NE(EyePosition(), before);
}

TEST_F(CameraManagerTest, SwitchingToNoneStopsTheFrameAndBackResumesTheTransition)
{
    CameraManager& manager = rig.Start();
    runner.Step(5, 0.02f);
    manager.SetMode(pose);
    runner.Step(2, 0.02f);
    EXPECT_EQ(manager.SetMode(static_cast<CameraMode*>(nullptr)), nullptr);
    EXPECT_FALSE(pose->GetGameObject().IsActiveSelf());
    const Vector3 still = EyePosition();
    runner.Step(5, 0.02f);
    // With no mode the late update returns before the blend, so the camera stays put while the
    // transition remains open.
    EXPECT_EQ(EyePosition(), still);
    EXPECT_TRUE(manager.IsInTransition());
    // No mode was current, so no new snapshot is taken; the blend continues from the old one,
    // which keeps the first step short.
    manager.SetMode(pose);
    runner.Step(0.02f);
    EXPECT_TRUE(manager.IsInTransition());
    EXPECT_LT(Vector3::Distance(EyePosition(), still), 0.5f);
}

// With the quality level's optimisation, the physics-step work runs once a frame, before the input
// refresh; without it, in the physics steps.
TEST_F(CameraManagerTest, OptimisedCamerasStepOncePerFrameBeforeTheInputRefresh)
{
    CameraManager& manager = rig.Start();
    manager.SetMode(pose);
    manager.SetCameraOptimization(true);
    // Drops the calls made so far, so the list holds just the two frames below.
    pose->calls.clear();
    const int before = rig.preset->updates;
    runner.Step(2, 0.05f); // two physics steps and more per frame
    // With 7 refreshes before, the two frames must log "fixed after 7", "frame after 8", "fixed
    // after 8", "frame after 9". Steps left in the physics pass would add further "fixed" entries.
    const std::string a = std::to_string(before), b = std::to_string(before + 1),
                      c = std::to_string(before + 2);
    EXPECT_EQ(pose->calls, (std::vector<std::string>{"fixed after " + a, "frame after " + b,
                                                     "fixed after " + b, "frame after " + c}));
}

// A distance from eye to look point and the zoom factor expected for it. Up to 1 m the factor is
// the distance itself; beyond, it is d / (ln d + 1), so 10 m gives about 3.03. At 0.5 m that
// formula would give about 1.63 instead of 0.5.
struct ZoomCase
{
    const char* name;
    float distance;
    float factor;
};

const ZoomCase ZoomCases[] = {
    {"E", 2.7182817f, 2.7182817f / 2.0f},
    {"One", 1.0f, 1.0f},
    {"Half", 0.5f, 0.5f},
    {"Ten", 10.0f, 10.0f / (std::log(10.0f) + 1.0f)},
};

class CameraZoomFactor : public CameraManagerTest, public testing::WithParamInterface<ZoomCase>
{
};

TEST_P(CameraZoomFactor, GrowsSlowerPastOneMetre)
{
    rig.Start();
    runner.Step(0.02f);
    Transform& eye = rig.Eye();
    const Vector3 look = rig.thirdPerson->GetCameraTargetPoint();
    // Moved back along its own view direction, so the look point is exactly the case's distance
    // away. No frame may run before the check, or the mode would place the camera again.
    eye.SetPosition(look - eye.GetForward() * GetParam().distance);
    EXPECT_NEAR(rig.thirdPerson->GetZoomFactor(), GetParam().factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CameraZoomFactor, testing::ValuesIn(ZoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, ACrouchingHerosHeadIsAt1_2WhateverTheHeadOffset)
{
    rig.Start();
    runner.Step(0.02f);
    EXPECT_NEAR(rig.thirdPerson->GetTargetHeadPos().y, 1.6f, 1e-5f);
    // The crouch reaches the mode with the next frame's input refresh, hence the step before the
    // second check.
    rig.preset->crouch = true;
    runner.Step(0.02f);
    EXPECT_NEAR(rig.thirdPerson->GetTargetHeadPos().y, 1.2f, 1e-5f);
}

TEST_F(CameraManagerTest, OrthographicKeepsTheVisibleExtent)
{
    rig.Start();
    runner.Step(0.02f);
    Transform& eye = rig.Eye();
    const Vector3 look = rig.thirdPerson->GetCameraTargetPoint();
    eye.SetPosition(look - eye.GetForward() * 6.0f);
    rig.thirdPerson->EnableOrthoCamera(true);
    EXPECT_TRUE(rig.camera->IsOrthographic());
    // The size is half the distance here: 6 m becomes 3. Going back, a size of 2 becomes 4 m, so a
    // zoom made in the orthographic view carries over.
    EXPECT_NEAR(rig.camera->GetOrthographicSize(), 3.0f, 1e-4f);
    rig.camera->SetOrthographicSize(2.0f);
    rig.thirdPerson->EnableOrthoCamera(false);
    EXPECT_FALSE(rig.camera->IsOrthographic());
    EXPECT_NEAR(Vector3::Distance(eye.GetPosition(), look), 4.0f, 1e-4f);
}

TEST_F(CameraManagerTest, APointInViewIsInTheFrustumAndOneBehindIsNot)
{
    CameraManager& manager = rig.Start();
    runner.Step(0.02f);
    const Transform& eye = rig.Eye();
    EXPECT_TRUE(manager.IsInCameraFrustrum(eye.GetPosition() + eye.GetForward() * 10.0f));
    EXPECT_FALSE(manager.IsInCameraFrustrum(eye.GetPosition() - eye.GetForward() * 10.0f));
}

TEST(CameraManagerRigTest, WithoutCollisionTheModeLogsOnceAndFollowsAtFullDistance)
{
    HeadlessRunner runner;
    LogCapture log;
    // Builds its own rig, since the fixture's has collision; the log is captured from before the
    // rig exists.
    CameraRig rig(runner, {.collision = false});
    // Stands 1 m behind the origin, within the 2 m follow distance, so collision would pull the
    // camera in.
    rig.Wall("Wall", {0.0f, 1.0f, -1.0f}, {10.0f, 10.0f, 0.2f});
    rig.Start();
    runner.Step(30, 0.02f);
    // The second mode lacks collision too, yet the count stays at one error.
    rig.manager->SetMode(rig.thirdPersonBig);
    runner.Step(30, 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("CameraCollision"));
    EXPECT_NEAR(rig.thirdPersonBig->GetTargetDistance(), 2.0f, 1e-4f) << "the wall is not seen";
}
