/*
 * Flies a camera rig behind a scripted glider in a headless run and checks where the view ends up.
 * The fixture builds the glider, starts the rig and makes the glider its target, but leaves the
 * fly mode inactive, so a test can set velocity or rotation before Activate. Stepping the runner
 * then moves the glider and the camera, and the checks read the eye's pose, the working distance
 * or the configuration.
 */
#include "game/camera/FlyCameraMode.h"

#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Flies its object along its velocity once per physics step, facing the horizontal part of it.
class Glider : public Component
{
public:
    Vector3 velocity;

protected:
    void OnFixedUpdate() override
    {
        Transform& body = GetTransform();
        Quaternion facing = body.GetRotation();
        // With no horizontal motion the rotation is kept: looking along a zero vector would turn a
        // standing glider back to identity and undo the heading a test gave it.
        if (Vector3(velocity.x, 0.0f, velocity.z).SqrMagnitude() > 0.0f)
            facing = Quaternion::LookRotation(Vector3(velocity.x, 0.0f, velocity.z));
        // The 0.02 s equals the step the tests pass to the runner, so velocity stays in metres per
        // second.
        body.SetPositionAndRotation(body.GetPosition() + velocity * 0.02f, facing);
    }
};

Vector3 Along(float pitchDown, float speed) // northward, pitched down by the angle in degrees
{
    // At 30 degrees and 15 m/s this gives y = -7.5 and z = 12.99.
    const float a = pitchDown * Mathf::Deg2Rad;
    return Vector3(0.0f, -std::sin(a), std::cos(a)) * speed;
}
} // namespace

class FlyCameraModeTest : public testing::Test
{
protected:
    FlyCameraModeTest()
    {
        flyer = &runner.GetScene().CreateGameObject("Glider");
        flyer->GetTransform().SetPosition(Vector3(0.0f, 100.0f, 0.0f));
        glider = &flyer->AddComponent<Glider>();
        rig.Start();
        runner.Step(2, 0.02f);
        rig.manager->SetCameraTarget(&flyer->GetTransform());
    }

    void Activate() { rig.manager->SetMode(CameraMode::Type::Fly, true); }
    FlyCameraMode& Mode() { return *rig.fly; }
    Vector3 Forward() { return rig.Eye().GetForward(); }
    // Downward positive like TravelPitch but signed, not wrapped: a climb of 10 degrees reads -10
    // here and 350 there.
    float Pitch() { return std::asin(-Forward().y) * Mathf::Rad2Deg; }
    float Heading() { return std::atan2(Forward().x, Forward().z) * Mathf::Rad2Deg; }

    HeadlessRunner runner;
    // Built from the runner, so it must stay declared after it: members are initialised in
    // declaration order.
    CameraRig rig{runner};
    GameObject* flyer = nullptr;
    Glider* glider = nullptr;
};

TEST(FlyTravelPitch, ReadsDownwardPositiveOnAWholeTurnAndZeroForNoVelocity)
{
    EXPECT_NEAR(FlyCameraMode::TravelPitch(Along(30.0f, 15.0f)), 30.0f, 0.01f);
    EXPECT_NEAR(FlyCameraMode::TravelPitch(Along(-10.0f, 15.0f)), 350.0f, 0.01f);
    EXPECT_FLOAT_EQ(FlyCameraMode::TravelPitch(Vector3::Zero), 0.0f);
}

struct GlideCase
{
    const char* name;
    float pitchDown; // degrees of the path
};

const GlideCase GlideCases[] = {{"Level", 0.0f}, {"Dive30", 30.0f}, {"Climb10", -10.0f}};

class FlyGlide : public FlyCameraModeTest, public testing::WithParamInterface<GlideCase>
{
};

TEST_P(FlyGlide, TheViewLooksAlongThePathBehindTheGlider)
{
    glider->velocity = Along(GetParam().pitchDown, 15.0f);
    Activate();
    // Three seconds, so the hold after activation is over and the view has had time to settle on
    // the path.
    runner.Step(150, 0.02f);
    EXPECT_NEAR(Pitch(), GetParam().pitchDown, 1.0f);
    EXPECT_NEAR(Heading(), 0.0f, 1.0f);
}

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Paths, FlyGlide, testing::ValuesIn(GlideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyCameraModeTest, StandingStillDuringTheHoldTheViewIsLevelBehindTheHeading)
{
    flyer->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Activate();
    ASSERT_TRUE(rig.SettleSwitch()); // the fast switch ends within the second's hold
    runner.Step(2, 0.02f);
    EXPECT_NEAR(Pitch(), 0.0f, 0.1f);
    EXPECT_NEAR(Heading(), 90.0f, 0.1f);
}

// "Aircraft" turns the view in the physics step instead of the frame: the change shows no jump.
TEST_F(FlyCameraModeTest, SwitchingToAircraftMidFlightMovesTheTurnWithoutAJump)
{
    glider->velocity = Along(10.0f, 15.0f);
    Activate();
    ASSERT_TRUE(rig.SettleSwitch());
    runner.Step(100, 0.02f);
    // Measured from the flyer, because the flight itself covers 0.3 m a step, far above the 0.05 m
    // allowed below.
    Vector3 offset = rig.Eye().GetPosition() - flyer->GetTransform().GetPosition();
    Vector3 forward = Forward();
    Mode().SetCameraConfigMode("Aircraft");
    for (int frame = 0; frame < 50; ++frame)
    {
        runner.Step(0.02f);
        const Vector3 now = rig.Eye().GetPosition() - flyer->GetTransform().GetPosition();
        ASSERT_LT(Vector3::Distance(now, offset), 0.05f) << "frame " << frame;
        ASSERT_LT(Vector3::Angle(Forward(), forward), 1.0f) << "frame " << frame;
        // Each frame is compared with the one before, so a slow drift passes and a sudden jump
        // fails.
        offset = now;
        forward = Forward();
    }
    EXPECT_EQ(Mode().Configuration()->GetCurrentMode(), "Aircraft");
}

// Every activation starts from the built-in tables with "Default" current: a mode a craft chose and
// a value changed since are gone.
TEST_F(FlyCameraModeTest, AnActivationReloadsTheDefaults)
{
    Activate();
    Mode().SetCameraConfigMode("Aircraft");
    Mode().Configuration()->SetFloat("Default", "Distance", 9.0f);
    // Another mode comes between, so that the next Activate enters the fly mode anew.
    rig.manager->SetMode(CameraMode::Type::ThirdPerson, true);
    Activate();
    EXPECT_EQ(Mode().Configuration()->GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(Mode().Configuration()->GetFloat("Default", "Distance"), 2.0f);
}

TEST_F(FlyCameraModeTest, TheCollisionDistanceIsTakenAtOnce)
{
    Activate();
    runner.Step(60, 0.02f);
    ASSERT_NEAR(Mode().GetTargetDistance(), 2.0f, 0.01f);
    // The glider stands at z = 0 facing north with the camera about 2 m behind, so a wall at z =
    // -1.3 comes between them.
    rig.Wall("Wall", Vector3(0.0f, 100.0f, -1.3f), Vector3(10.0f, 10.0f, 0.2f));
    runner.Step(2, 0.02f);
    EXPECT_LT(Mode().GetTargetDistance(), 1.2f);
}
