#include "game/camera/VehicleCameraMode.h"

#include "engine/input/CrossPlatformInput.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Drives its object straight along its velocity, facing it, once per physics step.
class KinematicDriver : public Component
{
public:
    Vector3 velocity;
    bool faceTravel = true; // else it slides, keeping its heading

protected:
    void OnFixedUpdate() override
    {
        Transform& body = GetTransform();
        Quaternion facing = body.GetRotation();
        if (faceTravel && velocity.SqrMagnitude() > 0.0f)
            facing = Quaternion::LookRotation(Vector3(velocity.x, 0.0f, velocity.z));
        body.SetPositionAndRotation(body.GetPosition() + velocity * 0.02f, facing);
    }
};

constexpr float Kmh = 1.0f / 3.6f;
} // namespace

// An open fixture: the car at the origin facing north, the vehicle camera following it.
class VehicleCameraModeTest : public testing::Test
{
protected:
    VehicleCameraModeTest()
    {
        car = &runner.GetScene().CreateGameObject("Car");
        driver = &car->AddComponent<KinematicDriver>();
        rig.Start();
        runner.Step(2, 0.02f);
        Settings().SetFloat("Default", "DefaultYRotation", 12.0f);
        rig.manager->SetCameraTarget(&car->GetTransform());
        rig.manager->SetMode(CameraMode::Type::ThirdPersonVehicle, true);
    }

    VehicleCameraMode& Mode() { return *rig.vehicle; }
    Config& Settings() { return *rig.vehicle->GetComponent<CarConfig>(); }
    Vector3 Forward() { return rig.Eye().GetForward(); }
    float Pitch() { return std::asin(-Forward().y) * Mathf::Rad2Deg; }
    float Heading() { return std::atan2(Forward().x, Forward().z) * Mathf::Rad2Deg; }
    void Stick(float x, float y = 0.0f)
    {
        stickX.Update(x);
        stickY.Update(y);
    }

    HeadlessRunner runner;
    CameraRig rig{runner};
    GameObject* car = nullptr;
    KinematicDriver* driver = nullptr;
    VirtualAxis stickX = CrossPlatformInput::CreateAxis("Horizontal_R");
    VirtualAxis stickY = CrossPlatformInput::CreateAxis("Vertical_R");
};

TEST_F(VehicleCameraModeTest, ATightSpringMeasuresTheCarsVelocityALooseOneMore)
{
    driver->velocity = Vector3(0.0f, 0.0f, 10.0f);
    runner.Step(50, 0.02f);
    EXPECT_NEAR(Mode().GetTargetVelocity().z, 10.0f, 0.05f) << "Spring 0 follows the car itself";
    Settings().SetFloat("Default", "Spring", 0.5f);
    runner.Step(5, 0.02f);
    EXPECT_GT(Mode().GetTargetVelocity().z, 10.5f) << "the lag of the followed point counts";
}

struct RollbackCase
{
    const char* name;
    float speedRollback;
    float speed; // m/s
    float factor; // of "Distance"
};

const RollbackCase RollbackCases[] = {
    {"SaturatedDoubles", 0.1f, 20.0f, 2.0f},
    {"DefaultAtTwentyMetres", 0.03f, 20.0f, 1.6f},
    {"Standing", 0.03f, 0.0f, 1.0f},
};

class VehicleRollback : public VehicleCameraModeTest, public testing::WithParamInterface<RollbackCase>
{
};

TEST_P(VehicleRollback, PullsTheCameraBackWithTheFilteredSpeed)
{
    Settings().SetFloat("Default", "SpeedRollback", GetParam().speedRollback);
    driver->velocity = Vector3(0.0f, 0.0f, GetParam().speed);
    runner.Step(150, 0.02f);
    const float distance = Settings().GetFloat("Default", "Distance");
    EXPECT_NEAR(Mode().GetRollbackDistance(), distance * (GetParam().factor - 1.0f), 0.02f);
    EXPECT_NEAR(Mode().GetTargetDistance(), distance * GetParam().factor, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VehicleRollback, testing::ValuesIn(RollbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Standing still after the player turned the view: the turn brings back the pitch alone.
TEST_F(VehicleCameraModeTest, StandingStillOnlyThePitchReturns)
{
    runner.Step(60, 0.02f); // past the hold
    Stick(0.01f, 0.02f);
    runner.Step(10, 0.02f);
    Stick(0.0f);
    runner.Step(2, 0.02f);
    const float turned = Heading();
    ASSERT_GT(std::abs(Mathf::DeltaAngle(turned, 0.0f)), 10.0f);
    ASSERT_LT(Pitch(), 0.0f) << "looking up";
    runner.Step(800, 0.02f); // at the turn's starting speed, 5°/s
    EXPECT_NEAR(Heading(), turned, 0.5f);
    EXPECT_NEAR(Pitch(), 12.0f, 0.5f);
}

// "WhenRotateSpeed" 20 km/h: 25 km/h swings the view into the way the car goes, 10 km/h keeps the
// swing, under 2 km/h it stops where it is.
TEST_F(VehicleCameraModeTest, TheTurnFollowsTravelAboveTheThresholdUntilATenthOfIt)
{
    ASSERT_FLOAT_EQ(Settings().GetFloat("Default", "WhenRotateSpeed"), 20.0f);
    runner.Step(60, 0.02f);
    // Sliding east while facing north, as a car drifting: the turn goes by the travel, not the nose.
    KinematicDriver& slide = *driver;
    slide.faceTravel = false;
    slide.velocity = Vector3(25.0f * Kmh, 0.0f, 0.0f);
    runner.Step(10, 0.02f);
    EXPECT_TRUE(Mode().IsTurningWithTravel());
    runner.Step(200, 0.02f);
    EXPECT_NEAR(Heading(), 90.0f, 2.0f);

    slide.velocity = Vector3(0.0f, 0.0f, -10.0f * Kmh); // slower, and back south
    runner.Step(300, 0.02f);
    EXPECT_TRUE(Mode().IsTurningWithTravel());
    EXPECT_NEAR(std::abs(Heading()), 180.0f, 2.0f);

    slide.velocity = Vector3(1.5f * Kmh, 0.0f, 0.0f);
    runner.Step(20, 0.02f);
    EXPECT_FALSE(Mode().IsTurningWithTravel());
    const float stopped = Heading();
    runner.Step(100, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(Heading(), stopped), 0.0f, 0.5f);
}

// The stick stops the turn for "AutoResetTimeout" and restarts it at "AutoTurnMinSpeed", growing at
// most ×1.1 a frame up to 180°/s.
TEST_F(VehicleCameraModeTest, TheStickPausesTheTurnWhichRestartsSlowAndAccelerates)
{
    driver->velocity = Vector3(0.0f, 0.0f, 50.0f * Kmh);
    runner.Step(60, 0.02f);
    Stick(0.01f);
    runner.Step(5, 0.02f);
    Stick(0.0f);
    const float turned = Heading();
    runner.Step(45, 0.02f); // 0.9 s: still paused
    EXPECT_NEAR(Heading(), turned, 0.5f);
    EXPECT_FLOAT_EQ(Mode().GetAutoTurnSpeed(), 5.0f);
    float last = Mode().GetAutoTurnSpeed();
    bool grew = false;
    for (int frame = 0; frame < 150; ++frame)
    {
        runner.Step(0.02f);
        const float speed = Mode().GetAutoTurnSpeed();
        ASSERT_LE(speed, last * 1.1f + 1e-3f) << "frame " << frame;
        ASSERT_LE(speed, 180.0f);
        grew = grew || speed > last;
        last = speed;
    }
    EXPECT_TRUE(grew);
    EXPECT_NEAR(Heading(), 0.0f, 1.0f) << "back behind the car";
    EXPECT_FLOAT_EQ(Mode().GetAutoTurnSpeed(), 5.0f) << "arrived: the next turn starts slow";
}

// The view holds behind the car for 1 s after activation, whatever the stick does; disableInput is
// no concern of the vehicle view.
TEST_F(VehicleCameraModeTest, ActivationHoldsTheViewBehindTheCarForASecond)
{
    rig.vehicle->SetInputDisabled(true);
    Stick(0.01f);
    runner.Step(45, 0.02f);
    EXPECT_NEAR(Heading(), 0.0f, 0.5f);
    EXPECT_NEAR(Pitch(), 12.0f, 0.5f);
    runner.Step(10, 0.02f);
    EXPECT_GT(std::abs(Heading()), 5.0f) << "the stick turns it once the hold ends, input disabled or not";
}

TEST_F(VehicleCameraModeTest, TheResetInputHoldsTheViewBehindForATenthOfASecond)
{
    runner.Step(60, 0.02f);
    Stick(0.01f);
    runner.Step(5, 0.02f);
    Stick(0.0f);
    ASSERT_GT(std::abs(Heading()), 5.0f);
    rig.preset->reset = true;
    runner.Step(0.02f);
    rig.preset->reset = false;
    EXPECT_NEAR(Heading(), 0.0f, 0.5f);
}

// Kept as the camera has always done: with a dead zone the speed measure compares with where the car
// was when the zone came in, so it keeps growing while the car drives on.
TEST_F(VehicleCameraModeTest, WithADeadZoneTheSpeedMeasuresFromAFixedPoint)
{
    Settings().SetVector2("Default", "DeadZone", Vector2(1.0f, 1.0f));
    runner.Step(2, 0.02f);
    driver->velocity = Vector3(0.0f, 0.0f, 10.0f);
    runner.Step(50, 0.02f);
    EXPECT_NEAR(Mode().GetTargetVelocity().z, 500.0f, 15.0f) << "10 m in 0.02 s";
}
