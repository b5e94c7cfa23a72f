#include "game/camera/ThirdPersonCameraMode.h"

#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>

class ThirdPersonCameraModeTest : public testing::Test
{
protected:
    ThirdPersonCameraModeTest()
    {
        rig.Start();
        runner.Step(200, 0.02f); // past the hold behind the hero, the start's blend and the pull-in
    }

    Transform& Hero() { return rig.hero->GetTransform(); }
    Vector3 Forward() { return rig.Eye().GetForward(); }
    float Pitch() { return std::asin(-Forward().y) * Mathf::Rad2Deg; } // degrees, downward positive
    float Heading() { return std::atan2(Forward().x, Forward().z) * Mathf::Rad2Deg; }
    Config& Settings() { return *rig.thirdPerson->Configuration(); }

    HeadlessRunner runner;
    CameraRig rig{runner};
};

TEST_F(ThirdPersonCameraModeTest, StandsBehindTheHeroAtTheConfiguredDistance)
{
    EXPECT_NEAR(Heading(), 0.0f, 0.01f);
    EXPECT_NEAR(Pitch(), 0.0f, 0.01f);
    EXPECT_NEAR(rig.thirdPerson->GetTargetDistance(), 2.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(rig.Eye().GetPosition(), rig.thirdPerson->GetCameraTargetPoint()), 2.0f,
                0.01f);
}

struct PitchCase
{
    const char* name;
    float input;
    float pitch;
};

// The rotation input is a step per frame (speed 5 rad per unit), clamped to the configured pitches.
const PitchCase PitchCases[] = {
    {"DownPastTheMaximum", -1.0f, 80.0f},
    {"UpPastTheMinimum", 1.0f, -80.0f},
};

class ThirdPersonPitch : public ThirdPersonCameraModeTest, public testing::WithParamInterface<PitchCase>
{
};

TEST_P(ThirdPersonPitch, StopsExactlyAtTheLimit)
{
    rig.preset->rotate = Vector2(0.0f, GetParam().input);
    runner.Step(3, 0.02f);
    EXPECT_NEAR(Pitch(), GetParam().pitch, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Limits, ThirdPersonPitch, testing::ValuesIn(PitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonCameraModeTest, WithoutRotationInputItNeverReturnsButSwingsWithSidewaysRunning)
{
    rig.preset->move = Vector2(1.0f, 0.0f);
    for (int frame = 0; frame < 100; ++frame)
    {
        Hero().SetPosition(Hero().GetPosition() + Vector3(0.1f, 0.0f, 0.0f)); // 5 m/s to the right
        runner.Step(0.02f);
    }
    EXPECT_FALSE(rig.thirdPerson->HasRotated());
    EXPECT_GT(Heading(), 5.0f) << "the view swung toward the run";
    EXPECT_NEAR(rig.thirdPerson->GetTargetVelocity(), 5.0f, 0.5f);
}

TEST_F(ThirdPersonCameraModeTest, ATeleportCountsAtMostFiveMetresOfFollowSpeed)
{
    Hero().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    float fastest = 0.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        runner.Step(0.02f);
        fastest = std::max(fastest, rig.thirdPerson->GetTargetVelocity());
    }
    EXPECT_LE(fastest, 5.0f / 0.02f + 0.01f);
    EXPECT_GT(fastest, 100.0f);
}

// Dead zone (1, 2): half-axes across and along the view. 1.5 m straight ahead rests inside; 3 m
// drags the followed point by the 1 m that leaves the ellipse.
TEST_F(ThirdPersonCameraModeTest, TheDeadZoneHoldsTheFollowedPointUntilTheHeroLeavesIt)
{
    Settings().SetVector2("Default", "DeadZone", Vector2(1.0f, 2.0f));
    runner.Step(0.02f);
    const Vector3 rest = rig.thirdPerson->GetFollowedPoint();
    Hero().SetPosition(Vector3(0.0f, 0.0f, 1.5f));
    runner.Step(30, 0.02f);
    EXPECT_NEAR(Vector3::Distance(rig.thirdPerson->GetFollowedPoint(), rest), 0.0f, 1e-4f);
    Hero().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    runner.Step(30, 0.02f);
    EXPECT_NEAR(rig.thirdPerson->GetFollowedPoint().z, rest.z + 1.0f, 0.01f);
}

TEST_F(ThirdPersonCameraModeTest, WithNoSpringTheFollowedPointIsTheFilteredHero)
{
    for (int frame = 0; frame < 5; ++frame)
    {
        Hero().SetPosition(Vector3(0.0f, 0.0f, float(frame + 1)));
        runner.Step(0.02f);
    }
    // Ten samples, each a physics step: five new ones, five at the old place.
    EXPECT_NEAR(rig.thirdPerson->GetFollowedPoint().z, (1.0f + 2.0f + 3.0f + 4.0f + 5.0f) / 10.0f, 1e-4f);
}

TEST_F(ThirdPersonCameraModeTest, TheResetInputPutsTheViewBehindTheHeroAtOnce)
{
    rig.preset->rotate = Vector2(0.1f, 0.0f);
    runner.Step(5, 0.02f);
    rig.preset->rotate = Vector2::Zero;
    ASSERT_GT(std::abs(Heading()), 20.0f);
    rig.preset->reset = true;
    runner.Step(0.02f);
    EXPECT_NEAR(Heading(), 0.0f, 0.01f);
}

TEST_F(ThirdPersonCameraModeTest, AfterAPauseInRotationItReturnsBehindTheHero)
{
    rig.preset->rotate = Vector2(0.1f, 0.02f);
    runner.Step(5, 0.02f);
    rig.preset->rotate = Vector2::Zero;
    ASSERT_TRUE(rig.thirdPerson->HasRotated());
    runner.Step(40, 0.02f);
    EXPECT_GT(std::abs(Heading()), 20.0f) << "within a second nothing returns";
    runner.Step(150, 0.02f);
    // The return ends once both angles are within 0.1 rad of behind the hero.
    EXPECT_NEAR(Heading(), 0.0f, 0.1f * Mathf::Rad2Deg);
    EXPECT_FALSE(rig.thirdPerson->HasRotated());
}

// While aiming at a target the camera turns toward it for 0.2 s, once per press.
TEST_F(ThirdPersonCameraModeTest, AimTurnsTowardTheTargetOncePerPress)
{
    GameObject& enemy = runner.GetScene().CreateGameObject("Enemy");
    enemy.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 10.0f));
    TargetManager& aim = runner.GetScene().CreateGameObject("Targets").AddComponent<TargetManager>();
    runner.Step(0.02f);    // started, and without a crosshair image it switched auto-aim off
    aim.UseAutoAim = true; // as a crosshair's stored switch would leave it
    aim.AutoAimTarget = &enemy.GetTransform();
    rig.preset->aim = true;
    runner.Step(12, 0.02f);
    const float afterTurn = Heading();
    EXPECT_GT(afterTurn, 0.5f);
    runner.Step(20, 0.02f);
    EXPECT_NEAR(Heading(), afterTurn, 0.01f) << "the turn has run its course";
    rig.preset->aim = false;
    runner.Step(0.02f);
    rig.preset->aim = true;
    runner.Step(12, 0.02f);
    EXPECT_GT(Heading(), afterTurn + 0.5f);
}

// A wall 1.2 m behind the hero: the camera pulls in short of it, slowly, and out again once it goes.
TEST_F(ThirdPersonCameraModeTest, AWallBehindTheHeroPullsTheCameraIn)
{
    GameObject& wall = rig.Wall("Wall", Vector3(0.0f, 1.0f, -1.3f), Vector3(10.0f, 10.0f, 0.2f));
    runner.Step(150, 0.02f);
    EXPECT_LT(rig.Eye().GetPosition().z, -0.4f);
    EXPECT_GT(rig.Eye().GetPosition().z, -1.2f) << "in front of the wall";
    wall.SetActive(false);
    runner.Step(50, 0.02f);
    EXPECT_NEAR(rig.thirdPerson->GetTargetDistance(), 2.0f, 0.01f);
}

// A wall that comes between the hero and the camera: from the next step on the camera stands in front
// of it, never inside or beyond it while the distance catches up.
TEST_F(ThirdPersonCameraModeTest, TheCameraIsInFrontOfAWallFromTheStepItAppears)
{
    rig.Wall("Wall", Vector3(0.0f, 1.0f, -1.3f), Vector3(10.0f, 10.0f, 0.2f));
    runner.Step(0.02f); // the step that finds it
    for (int frame = 0; frame < 50; ++frame)
    {
        runner.Step(0.02f);
        ASSERT_GT(rig.Eye().GetPosition().z, -1.2f) << "behind the wall at frame " << frame;
    }
}
