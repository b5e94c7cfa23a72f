#include "game/population/TrafficDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "game/camera/CameraManager.h"
#include "game/core/PointSoundManager.h"
#include "game/population/TrafficDriveTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float MaxSpeedMs = 100.0f * TrafficDriver::KmhToMs;

// A crossing of two roads of two lanes a side at the origin, arms 50 m long: the centre first, then the
// east, north, west and south ends, each linked both ways with the centre.
RoadPointArray FourArmCrossing()
{
    RoadPointArray map;
    const Vector3 places[] = {{0, 0, 0}, {50, 0, 0}, {0, 0, 50}, {-50, 0, 0}, {0, 0, -50}};
    for (const Vector3& place : places)
    {
        map.push_back(std::make_unique<RoadPoint>());
        map.back()->Point = place;
        map.back()->LineCount = 2;
    }
    for (std::size_t arm = 1; arm < map.size(); ++arm)
    {
        map[0]->RoadLinks.push_back({map[arm].get(), 0.0f});
        map[arm]->RoadLinks.push_back({map[0].get(), 0.0f});
    }
    return map;
}

struct SteerCase
{
    const char* name;
    float speedShare; // of the top speed
    float share;      // of the full angle
};

// The plain share 1 - |v| / 1.2 v_max turns negative past 1.2 times the top speed and would steer the
// wheels the other way: the 1.5 row pins that it stops at none.
const SteerCase SteerCases[] = {
    {"Standing", 0.0f, 1.0f},
    {"HalfOfTheLimit", 0.6f, 0.5f},
    {"AtTheLimit", 1.2f, 0.0f},
    {"PastTheLimit", 1.5f, 0.0f},
};

class TrafficDriverSteer : public testing::TestWithParam<SteerCase>
{
};

TEST_P(TrafficDriverSteer, FadesWithSpeedAndNeverTurnsTheOtherWay)
{
    for (float steer : {0.5f, -0.5f})
        for (float direction : {1.0f, -1.0f})
        {
            const float speed = direction * GetParam().speedShare * MaxSpeedMs;
            const float angle = TrafficDriver::SteerAngle(speed, steer, MaxSpeedMs, 60.0f);
            EXPECT_NEAR(angle, GetParam().share * steer * 60.0f, 1e-3f) << steer << " at " << speed;
            EXPECT_GE(angle * steer, 0.0f) << "never the opposite sign";
        }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrafficDriverSteer, testing::ValuesIn(SteerCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase
{
    const char* name;
    float wanted; // m/s
    float speed;  // m/s along the car's forward
    float sign;
    bool braking;
};

const PushCase PushCases[] = {
    {"Speeding", 10.0f, 5.0f, 1.0f, false},
    {"Slowing", 5.0f, 10.0f, -1.0f, true},
    {"WithinTheAccuracy", 10.0f, 10.05f, 0.0f, false},
    {"StandingStill", 0.0f, 0.0f, 0.0f, false},
    {"StartingFromRest", 5.0f, 0.0f, 1.0f, false}, // a speed of 0 counts as forward
    {"BlockedWhileRolling", 0.0f, 5.0f, -1.0f, true},
    {"RollingBack", 5.0f, -2.0f, 1.0f, true},
};

class TrafficDriverPush : public testing::TestWithParam<PushCase>
{
};

TEST_P(TrafficDriverPush, SignAndBraking)
{
    const float sign = TrafficDriver::DriveSign(GetParam().wanted, GetParam().speed);
    EXPECT_EQ(sign, GetParam().sign);
    EXPECT_EQ(TrafficDriver::IsBraking(sign, GetParam().speed), GetParam().braking);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficDriverPush, testing::ValuesIn(PushCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A straight road along z through 0 from -150 to +150 m, points every 50 m, one lane each way; the car
// drives north on the lane at x = +1.75.
class TrafficDriverTest : public testing::Test
{
protected:
    TrafficDriverTest() { world.StartTraffic({{{-150, -100, -50, 0, 50, 100, 150}, 1, speedLimits}}); }

    DrivableVehicle& North(float along, float fromZ = -100.0f)
    {
        return world.PlaceCar(world.PointAt(fromZ), world.PointAt(fromZ + 50.0f), along);
    }

    static float OffLane(const DrivableVehicle& car)
    {
        return std::fabs(car.GetTransform().GetPosition().x - 1.75f);
    }

    std::vector<float> speedLimits;
    TrafficDriveWorld world;
};

TEST_F(TrafficDriverTest, ALoneCarCruisesAlongItsLaneAndIsNeverBlockedByItself)
{
    Random draws = world.random;
    DrivableVehicle& car = North(5.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    const float cruise = std::min(car.MaxSpeed * static_cast<float>(draws.Range(20, 40)) * 0.01f, 100.0f);
    EXPECT_FLOAT_EQ(driver.GetCruiseVel(), cruise);
    EXPECT_EQ(driver.GetTransform().GetParent(), &car.GetTransform());

    bool blocked = false;
    float worstOff = 0.0f;
    for (int frame = 0; frame < 400; ++frame) // 8 s
    {
        world.runner.Step(0.02f);
        blocked = blocked || driver.IsRoadBlocked();
        if (frame > 100)
            worstOff = std::max(worstOff, OffLane(car));
    }
    EXPECT_FALSE(blocked);
    EXPECT_LT(worstOff, 0.6f);
    EXPECT_GT(car.GetTransform().GetUp().y, 0.98f);
    EXPECT_NEAR(driver.GetSpeed(), cruise * TrafficDriver::KmhToMs, 1.0f);
    EXPECT_GT(car.GetTransform().GetPosition().z, -60.0f);
}

TEST_F(TrafficDriverTest, EachWheelTakesItsShareOfTheEngineTorque)
{
    DrivableVehicle& car = North(5.0f);
    world.runner.Step(3, 0.02f); // settled on its wheels, still far below its cruise

    const std::vector<WheelCollider*> wheels = car.GetGameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    const float share = 10000.0f * 0.02f / 4.0f; // engine torque over a frame, speeding up from rest
    for (const WheelCollider* wheel : wheels)
    {
        EXPECT_NEAR(wheel->motorTorque, share, share * 0.01f);
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    }
}

TEST_F(TrafficDriverTest, AnOffLaneCarHeadsBackOntoItsLane)
{
    DrivableVehicle& car = North(5.0f);
    car.GetTransform().SetPosition(car.GetTransform().GetPosition() + Vector3(1.5f, 0.0f, 0.0f));
    world.StepSeconds(1.0f);
    ASSERT_GT(OffLane(car), 0.35f);

    world.StepSeconds(6.0f);
    EXPECT_LT(OffLane(car), 0.35f);
}

// A car the pool hands out again still moved as it did in its last drive; here that is 8 m/s across its
// new lane and a spin, which slid cars off the road in their first second.
TEST_F(TrafficDriverTest, ACarTakenAgainFromThePoolStartsAtRestOnItsNewLane)
{
    DrivableVehicle& first = North(5.0f);
    Rigidbody& body = *first.GetMainRigidbody();
    body.SetVelocity(Vector3(8, 0, 0));
    body.SetAngularVelocity(Vector3(0, 2, 0));
    world.pools.ReturnToPool(&first);
    DrivableVehicle& car = North(5.0f, 0.0f);
    ASSERT_EQ(&car, &first) << "the pool handed out another car";

    float worstOff = 0.0f;
    for (int frame = 0; frame < 50; ++frame) // its first second, while it finds its start speed
    {
        world.runner.Step(0.02f);
        worstOff = std::max(worstOff, OffLane(car));
    }
    EXPECT_LT(worstOff, 0.3f);
    EXPECT_GT(car.GetTransform().GetForward().z, 0.99f);
}

struct AheadCase
{
    const char* name;
    const char* layer;
    bool holds;
};

// Only what the car could run into holds it up, and a red light's box; a trigger on the street, a
// quest's marker for one, kept a car standing before it for good.
const AheadCase AheadCases[] = {
    {"RedLightsStopBox", TrafficLight::TrafficObstaclesLayerName, true},
    {"MarkerOnTheStreet", "Default", false},
};

class TrafficDriverAhead : public TrafficDriverTest, public testing::WithParamInterface<AheadCase>
{
};

TEST_P(TrafficDriverAhead, OnlyAStopBoxAmongTriggersHoldsTheCar)
{
    GameObject& box = world.StopBox(-80.0f);
    box.SetLayer(LayerTable::Project().NameToLayer(GetParam().layer));
    DrivableVehicle& car = North(5.0f);
    world.StepSeconds(6.0f);
    const float z = car.GetTransform().GetPosition().z;
    if (GetParam().holds)
        EXPECT_LT(z, -80.0f - 2.0f) << "drove through the stop box";
    else
        EXPECT_GT(z, -70.0f) << "held up by a trigger in its way";
}

INSTANTIATE_TEST_SUITE_P(Triggers, TrafficDriverAhead, testing::ValuesIn(AheadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficDriverTest, AStopBoxAheadBlocksHonksAndReleasesAfterTheLastContact)
{
    GameObject& box = world.StopBox(-87.0f);
    Random draws = world.random;
    DrivableVehicle& car = North(10.0f); // its nose a metre short of the box
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    draws.Range(20, 40); // the cruise

    world.StepSeconds(0.5f);
    ASSERT_TRUE(driver.IsRoadBlocked());
    EXPECT_NEAR(car.GetMainRigidbody()->GetVelocity().Magnitude(), 0.0f, 0.3f) << "started standing";
    EXPECT_EQ(driver.GetAccelerationImitation(), 0.0f);

    // 3 s after the block the first honk, then a wait drawn from 3 to 15 s.
    float honkedAt = -1.0f;
    const float blockedAt = Time::CurrentTime();
    for (int frame = 0; frame < 200 && honkedAt < 0.0f; ++frame)
    {
        const float before = driver.GetKlaxonTimeout();
        world.runner.Step(0.02f);
        if (driver.GetKlaxonTimeout() > before)
            honkedAt = Time::CurrentTime();
    }
    ASSERT_GT(honkedAt, 0.0f);
    EXPECT_NEAR(honkedAt - blockedAt, 3.0f - 0.5f, 0.6f);
    EXPECT_FLOAT_EQ(driver.GetKlaxonTimeout(), draws.Range(3.0f, 15.0f));

    box.SetActive(false);
    const float freedAt = Time::CurrentTime();
    const float stoodAt = car.GetTransform().GetPosition().z;
    while (driver.IsRoadBlocked() && Time::CurrentTime() < freedAt + 2.0f)
        world.runner.Step(0.02f);
    EXPECT_NEAR(Time::CurrentTime() - freedAt, 0.3f, 0.07f);
    world.runner.Step(0.02f);
    EXPECT_FLOAT_EQ(driver.GetKlaxonTimeout(), 3.0f) << "wound up again once the road is free";
    world.StepSeconds(2.0f);
    EXPECT_GT(driver.GetSpeed(), 1.0f) << "on its way again";
    EXPECT_GT(car.GetTransform().GetPosition().z, stoodAt + 1.0f);
}

TEST_F(TrafficDriverTest, TheTriggerLooksAheadOnePointTwoSecondsAndAtLeastTwoMetres)
{
    DrivableVehicle& car = North(5.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    world.StepSeconds(1.2f);
    for (int frame = 0; frame < 40; ++frame)
    {
        car.GetMainRigidbody()->SetVelocity(car.GetTransform().GetForward() * 20.0f);
        world.runner.Step(0.02f);
    }
    EXPECT_NEAR(driver.GetTrigger()->GetSize().z, 24.0f, 0.5f);
    EXPECT_NEAR(driver.GetTrigger()->GetCenter().z, 12.0f, 0.25f);

    driver.DisableControll();
    for (const WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>())
    {
        EXPECT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_EQ(wheel->brakeTorque, car.VehicleSpecificPrefab->BrakeTorque);
    }
    EXPECT_FALSE(driver.IsControlled);
}

TEST_F(TrafficDriverTest, StandingStillTheTriggerShrinksToTwoMetres)
{
    world.StopBox(-87.0f);
    DrivableVehicle& car = North(10.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    world.StepSeconds(1.5f);

    EXPECT_NEAR(driver.GetTrigger()->GetSize().z, 2.0f, 0.05f);
    EXPECT_EQ(driver.GetTrigger()->GetSize().x, 1.8f);
    EXPECT_EQ(driver.GetTrigger()->GetSize().y, 1.2f);
}

TEST_F(TrafficDriverTest, InTheAirThereIsNoDriveNoHonkAndNoSlowStep)
{
    world.StopBox(-87.0f);
    DrivableVehicle& car = North(10.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(driver.IsRoadBlocked());
    Rigidbody& body = *car.GetMainRigidbody();
    body.SetUseGravity(false);
    body.SetPosition(body.GetTransform().GetPosition() + Vector3(0, 20, 0));
    world.StepSeconds(0.1f);
    ASSERT_FALSE(car.OnGround);
    const float klaxon = driver.GetKlaxonTimeout();
    const float triggerLength = driver.GetTrigger()->GetSize().z;
    std::vector<float> torques;
    for (const WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>())
        torques.push_back(wheel->motorTorque);
    body.SetVelocity({0, 0, 15});

    world.StepSeconds(4.0f);

    EXPECT_EQ(driver.GetKlaxonTimeout(), klaxon);
    EXPECT_EQ(driver.GetTrigger()->GetSize().z, triggerLength) << "no slow step";
    std::size_t i = 0;
    for (const WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>())
        EXPECT_EQ(wheel->motorTorque, torques[i++]);
}

TEST_F(TrafficDriverTest, DeInitSilencesTheEngineAndLetsGoOfTheCar)
{
    DrivableVehicle& car = North(5.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    AudioSource* engine = driver.EngineAudioSource.Get();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->GetClip(), nullptr) << "a car model's first engine clip";
    EXPECT_TRUE(engine->IsPlaying());

    world.pools.ReturnToPool(&driver);

    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_EQ(engine->GetClip(), nullptr);
    EXPECT_FALSE(driver.IsControlled);
    EXPECT_EQ(driver.RootBody.Get(), nullptr);
    EXPECT_EQ(driver.InitialPoint.Get(), nullptr);
}

struct StartCase
{
    const char* name;
    float aheadYaw;   // degrees of the car ahead off the lane's direction
    bool moving;      // the car ahead drives at 8 m/s
    bool stopBox;     // a red light's box instead of a car ahead
    float startSpeed; // m/s expected 1.2 s on, when not the cruise
    bool cruises;     // starts at cruising speed instead
};

const StartCase StartCases[] = {
    {"SameFacingCarAhead", 0.0f, true, false, 8.0f, false},
    {"AngledCarAhead", 30.0f, true, false, 0.0f, true},
    {"StopBoxAhead", 0.0f, false, true, 0.0f, false},
};

class TrafficDriverStart : public TrafficDriverTest, public testing::WithParamInterface<StartCase>
{
};

// The ahead car is held on its course by hand, so only the new car's start is measured.
TEST_P(TrafficDriverStart, StartsAtTheSpeedOfWhatItSeesAhead)
{
    const StartCase& row = GetParam();
    Rigidbody* aheadBody = nullptr;
    if (row.stopBox)
        world.StopBox(-87.0f);
    else
    {
        DrivableVehicle& ahead = North(15.0f);
        world.pools.ReturnToPool(TrafficDriveWorld::DriverOf(ahead));
        ahead.GetTransform().SetRotation(Quaternion::Euler(0, row.aheadYaw, 0));
        aheadBody = ahead.GetMainRigidbody();
        aheadBody->SetUseGravity(false);
        aheadBody->SetVelocity(Vector3(0, 0, 8));
    }
    DrivableVehicle& car = North(10.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    float early = 0.0f;
    float late = 0.0f;
    bool calculatingEarly = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        if (aheadBody)
            aheadBody->SetVelocity(Vector3(0, 0, 8));
        world.runner.Step(0.02f);
        const float speed = car.GetMainRigidbody()->GetVelocity().Magnitude();
        if (frame == 3)
        {
            early = speed;
            calculatingEarly = driver.IsCalculatingStartSpeed();
        }
        if (frame >= 48)
            late = std::max(late, speed);
    }
    EXPECT_FALSE(driver.IsCalculatingStartSpeed());
    if (row.cruises)
    {
        EXPECT_LT(early, 1.0f) << "waits out its second";
        EXPECT_TRUE(calculatingEarly);
        EXPECT_NEAR(late, driver.GetCruiseVel() * TrafficDriver::KmhToMs, 1.5f);
    }
    else
    {
        EXPECT_NEAR(early, row.startSpeed, 0.5f);
        EXPECT_FALSE(calculatingEarly);
    }
}

INSTANTIATE_TEST_SUITE_P(Ahead, TrafficDriverStart, testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FollowCase
{
    const char* name;
    float yaw;   // degrees of the car ahead off the lane
    float speed; // m/s it moves at along its own forward
    bool blocks; // holds the car behind at some point
    float pace;  // m/s the blocked car is held to
};

// The car ahead is held on its course by hand, 8 m in front; the one behind cruises at 7 to 11 m/s.
const FollowCase FollowCases[] = {
    {"PullingAway", 0.0f, 12.0f, false, 0.0f},
    {"SlowerAlongTheLane", 0.0f, 4.0f, true, 4.0f},
    {"Standing", 0.0f, 0.0f, true, 0.0f},
    {"TurningAcross", 60.0f, 10.0f, true, 0.0f},
};

class TrafficDriverFollow : public TrafficDriverTest, public testing::WithParamInterface<FollowCase>
{
};

TEST_P(TrafficDriverFollow, ACarGoingItsWayHoldsItToItsPaceAndAnyOtherToAStop)
{
    const FollowCase& row = GetParam();
    DrivableVehicle& ahead = North(18.0f);
    world.pools.ReturnToPool(TrafficDriveWorld::DriverOf(ahead));
    ahead.GetTransform().SetRotation(Quaternion::Euler(0, row.yaw, 0));
    Rigidbody& aheadBody = *ahead.GetMainRigidbody();
    aheadBody.SetUseGravity(false);
    DrivableVehicle& car = North(10.0f);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);

    bool blocked = false;
    float fastestHeld = 0.0f;
    float slowestHeld = 1000.0f;
    for (int frame = 0; frame < 150; ++frame)
    {
        aheadBody.SetVelocity(ahead.GetTransform().GetForward() * row.speed);
        world.runner.Step(0.02f);
        if (!driver.IsRoadBlocked())
            continue;
        blocked = true;
        fastestHeld = std::max(fastestHeld, driver.CalcCurrentCruiseVel());
        slowestHeld = std::min(slowestHeld, driver.CalcCurrentCruiseVel());
    }
    EXPECT_EQ(blocked, row.blocks);
    if (row.blocks)
    {
        EXPECT_NEAR(fastestHeld, row.pace, 0.3f);
        EXPECT_NEAR(slowestHeld, row.pace, 0.3f);
    }
    EXPECT_LT(car.GetTransform().GetPosition().z + 4.2f, ahead.GetTransform().GetPosition().z)
        << "never into the car ahead";
}

INSTANTIATE_TEST_SUITE_P(Cars, TrafficDriverFollow, testing::ValuesIn(FollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficDriverCruise, TwentyToThirtyNinePercentOfTheTopSpeedAndNeverOverAHundred)
{
    for (float maxSpeed : {100.0f, 400.0f})
    {
        TrafficDriveWorld world;
        world.StartTraffic({{{-100, -50, 0, 50, 100}, 1, {}}});
        float lowest = 1000.0f;
        float highest = 0.0f;
        for (int i = 0; i < 100; ++i)
        {
            DrivableVehicle& car = world.PlaceCar(world.PointAt(-100), world.PointAt(-50), 2.0f);
            car.MaxSpeed = maxSpeed;
            TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
            driver.Init(*car.GetMainRigidbody(), *car.VehiclePoints.TrafficDriverPosition.Get(),
                        world.PointAt(-100), world.PointAt(-50), 1);
            lowest = std::min(lowest, driver.GetCruiseVel());
            highest = std::max(highest, driver.GetCruiseVel());
            world.pools.ReturnToPool(&car);
        }
        if (maxSpeed == 100.0f)
        {
            EXPECT_FLOAT_EQ(lowest, 20.0f);
            EXPECT_FLOAT_EQ(highest, 39.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(lowest, 80.0f);
            EXPECT_FLOAT_EQ(highest, 100.0f);
        }
    }
}

TEST(TrafficDriverLimitTest, ThirtyUnderAThirtyLimitWithinThirtyMetres)
{
    TrafficDriveWorld world;
    // The point at 0 asks for 30 km/h.
    world.StartTraffic({{{-100, -50, 0, 50, 100}, 1, {100, 100, 30, 100, 100}}});
    DrivableVehicle& car = world.PlaceCar(world.PointAt(-50), world.PointAt(0), 2.0f);
    car.MaxSpeed = 200.0f; // a cruise of 40 km/h or more
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    driver.Init(*car.GetMainRigidbody(), *car.VehiclePoints.TrafficDriverPosition.Get(), world.PointAt(-50),
                world.PointAt(0), 1);
    ASSERT_GE(driver.GetCruiseVel(), 40.0f);
    EXPECT_FLOAT_EQ(driver.CalcCurrentCruiseVel(), driver.GetCruiseVel() * TrafficDriver::KmhToMs);

    float fastestInside = 0.0f;
    while (driver.GetToPoint() == &world.PointAt(0) && Time::CurrentTime() < 20.0f)
    {
        world.runner.Step(0.02f);
        if (driver.GetToPoint() != &world.PointAt(0))
            break; // on to the next point, whose limit is the road's
        const float distance = Vector3::Distance(car.GetTransform().GetPosition(), world.PointAt(0).Point);
        if (distance < 30.0f)
        {
            EXPECT_FLOAT_EQ(driver.CalcCurrentCruiseVel(), 30.0f * TrafficDriver::KmhToMs);
            if (distance < 20.0f)
                fastestInside = std::max(fastestInside, driver.GetSpeed());
        }
    }
    EXPECT_GT(fastestInside, 0.0f);
    EXPECT_LT(fastestInside * 3.6f, 33.0f) << "slowed to the limit";
}
struct DespawnCase
{
    const char* name;
    bool startInside;  // the car set out inside the active sectors, then left them at once
    bool carInside;    // the car is inside the active sectors
    bool facingCar;    // the camera looks at the car
    bool goneAfterOne; // handed back within a second
    bool goneAfterThree;
};

// The active sectors reach 100 m from the camera's sector; the far street lies 400 m off.
const DespawnCase DespawnCases[] = {
    {"InAnActiveSector", true, true, false, false, false},
    {"OnScreen", false, false, true, false, false},
    {"FirstTwoSecondsFromAnActiveSector", true, false, false, false, true},
    {"OutOfRangeAndUnseen", false, false, false, true, true},
};

class TrafficDriverDespawn : public testing::TestWithParam<DespawnCase>
{
};

TEST_P(TrafficDriverDespawn, LeavesOnlyOutOfTheActiveSectorsAndOutOfSight)
{
    const DespawnCase& row = GetParam();
    TrafficDriveWorld world;
    GameObject& eye = *world.runner.GetScene().Find("Camera");
    eye.AddComponent<CameraManager>();
    eye.GetTransform().SetPosition({0, 2, 0});
    eye.GetTransform().SetRotation(Quaternion::Euler(0, row.facingCar ? 0.0f : 180.0f, 0));
    world.StartTraffic({{{-75, -25, 25, 75}, 1, {}, 0.0f}, {{400, 450, 500}, 1, {}, 0.0f}});
    world.StepSeconds(1.5f); // the sector grid is awake
    const float start = row.startInside ? -75.0f : 400.0f;
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, start), world.PointAt(0, start + 50.0f), 5.0f);
    if (row.startInside && !row.carInside)
        car.GetMainRigidbody()->SetPosition({1.75f, 0.0f, 420.0f});

    world.StepSeconds(1.0f);
    EXPECT_EQ(!car.GetGameObject().IsActiveSelf(), row.goneAfterOne);
    world.StepSeconds(2.0f);
    EXPECT_EQ(!car.GetGameObject().IsActiveSelf(), row.goneAfterThree);
}

INSTANTIATE_TEST_SUITE_P(Places, TrafficDriverDespawn, testing::ValuesIn(DespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A crossing of two roads of two lanes a side, kerbs 7 m off each axis, arms 50 m long. A car coming up
// the south arm on its outer lane turns right onto the east arm: it must round the corner inside the
// kerbs, not cut over the south-east block.
TEST(TrafficDriverCrossingTest, ARightTurnRoundsTheCornerInsideTheKerbs)
{
    constexpr float Kerb = 7.0f;         // m from each axis
    constexpr float CarHalfWidth = 0.9f; // m
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 5.0f, 1);
    // The route at the crossing is the manager's next draw: draw on until it sends the car east (its
    // first link, or the next after the way back) onto the outer lane.
    auto turnsRight = [](Random probe) {
        const int pick = probe.Range(0, 4);
        return (pick == 0 || pick == 3) && probe.Range(1, 3) == 2;
    };
    while (!turnsRight(world.random))
        world.random.NextUInt();
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);

    float deepest = -Kerb; // how far the car's centre came past both of the corner's kerbs at once
    for (int frame = 0; frame < 1000 && car.GetTransform().GetPosition().x < 25.0f; ++frame) // 20 s at most
    {
        world.runner.Step(0.02f);
        const Vector3 at = car.GetTransform().GetPosition();
        deepest = std::max(deepest, std::min(at.x - Kerb, -Kerb - at.z));
    }
    const Vector3 at = car.GetTransform().GetPosition();
    ASSERT_EQ(driver.GetToPoint(), &world.PointAt(50, 0)) << "the draw sent the car elsewhere";
    EXPECT_LT(deepest, 0.0f) << "the car cut over the corner's kerb";
    EXPECT_GT(at.x, 25.0f);
    EXPECT_LT(at.z, 0.0f) << "on the east arm's right half";
    EXPECT_GT(at.z, -Kerb + CarHalfWidth);
    EXPECT_GT(car.GetTransform().GetForward().x, 0.9f);
}

// Two cars from the south arm, both bound for the east arm's outer lane, meet mid-turn nose to nose at an
// angle, each standing in the other's trigger: waiting for each other, neither would ever move. One goes
// first, the other after it, and both are out along the east arm within seconds.
TEST(TrafficDriverCrossingTest, TwoCarsHoldingEachOtherMidTurnBothGetAcross)
{
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    DrivableVehicle* const cars[] = {&world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 30.0f, 1),
                                     &world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 5.0f, 0)};
    // Each car's route at the crossing is the manager's next two draws: east (its first link, or the
    // next after the way back), onto the outer lane, for both.
    auto bothTurnRight = [](Random probe) {
        for (int car = 0; car < 2; ++car)
        {
            const int pick = probe.Range(0, 4);
            if ((pick != 0 && pick != 3) || probe.Range(1, 3) != 2)
                return false;
        }
        return true;
    };
    while (!bothTurnRight(world.random))
        world.random.NextUInt();
    auto bound = [&cars](int i) { return TrafficDriveWorld::DriverOf(*cars[i])->GetTarget().x > 20.0f; };
    for (int frame = 0; frame < 1500 && !(bound(0) && bound(1)); ++frame)
        world.runner.Step(0.02f);
    ASSERT_TRUE(bound(0) && bound(1)) << "the draws sent a car elsewhere";

    // Now both on their way into the east arm, they are put where the two meet, at rest.
    const Vector3 poses[2][2] = {{{5.5f, 0.0f, -3.2f}, {0.9f, 0.0f, -0.44f}},
                                 {{7.0f, 0.0f, -6.8f}, {0.3f, 0.0f, 0.95f}}};
    for (int i = 0; i < 2; ++i)
    {
        Rigidbody& body = *cars[i]->GetMainRigidbody();
        body.SetPosition(poses[i][0] + Vector3(0.0f, cars[i]->GetTransform().GetPosition().y, 0.0f));
        body.SetRotation(Quaternion::LookRotation(poses[i][1].Normalized()));
        body.SetVelocity(Vector3::Zero);
        body.SetAngularVelocity(Vector3::Zero);
    }
    world.StepSeconds(1.0f);
    ASSERT_TRUE(TrafficDriveWorld::DriverOf(*cars[0])->IsRoadBlocked() ||
                TrafficDriveWorld::DriverOf(*cars[1])->IsRoadBlocked())
        << "the two cars do not meet";

    bool out[2] = {};
    for (int frame = 0; frame < 500 && !(out[0] && out[1]); ++frame) // 10 s
    {
        world.runner.Step(0.02f);
        for (int i = 0; i < 2; ++i)
            out[i] = out[i] || cars[i]->GetTransform().GetPosition().x > 25.0f;
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "the car from the outer lane" : "the car from the inner lane");
        const Vector3 at = cars[i]->GetTransform().GetPosition();
        EXPECT_TRUE(out[i]) << "still at " << at.x << ", " << at.z;
        EXPECT_GT(cars[i]->GetTransform().GetUp().y, 0.9f);
    }
}

namespace
{
struct StopBoxCase
{
    const char* name;
    Vector3 at;      // the car's centre
    Vector3 heading; // its forward
    Vector3 boxArm;  // out along the arm whose incoming lanes the box lies across
    bool holds;
};

// A car standing at a pose in the crossing of the tests above, one light's box shown. The last two poses
// are cars the box held in the middle of a crowded crossing for its street's whole red.
const StopBoxCase StopBoxCases[] = {
    {"DrivingUpToItsLine", {1.75f, 0.0f, -12.0f}, {0, 0, 1}, {0, 0, -1}, true},
    {"DrivingUpSlantedToChangeLane", {3.0f, 0.0f, -12.0f}, {0.26f, 0, 0.97f}, {0, 0, -1}, true},
    {"TurningLeftPastTheCrossStreetsBox", {1.0f, 0.0f, 3.3f}, {-0.38f, 0, 0.93f}, {0, 0, 1}, false},
    {"TurningRightOutBesideTheBox", {-6.8f, 0.0f, 2.9f}, {-0.62f, 0, -0.78f}, {-1, 0, 0}, false},
};

class TrafficDriverStopBox : public testing::TestWithParam<StopBoxCase>
{
};

TEST_P(TrafficDriverStopBox, HoldsOnlyACarDrivingUpToIt)
{
    const StopBoxCase& row = GetParam();
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    world.CrossingStopBox(Vector3::Zero, row.boxArm, 7.0f);
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 5.0f, 0);
    Rigidbody& body = *car.GetMainRigidbody();
    body.SetPosition(row.at + Vector3(0.0f, car.GetTransform().GetPosition().y, 0.0f));
    body.SetRotation(Quaternion::LookRotation(row.heading.Normalized()));
    const TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);
    bool held = false;
    for (int frame = 0; frame < 25; ++frame)
    {
        world.runner.Step(0.02f);
        held = held || driver.IsRoadBlocked();
    }
    EXPECT_EQ(held, row.holds);
}

INSTANTIATE_TEST_SUITE_P(Poses, TrafficDriverStopBox, testing::ValuesIn(StopBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// A car coming up from the south to go straight on waits at the crossing's edge while one from the west,
// going straight on across its way, stands in the crossing, here held by a box across its way out; once
// that one drives on, both get across. Driving in, the car from the south stood in the middle of the
// crossing in that one's way, and a third car turning in would have had both in its way.
TEST(TrafficDriverCrossingTest, ACarWaitsAtTheEdgeWhileOneInTheCrossingDrivesAcrossItsWay)
{
    constexpr float Kerb = 7.0f;
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    DrivableVehicle& across = world.PlaceCar(world.PointAt(-50, 0), world.PointAt(0, 0), 30.0f, 0);
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 20.0f, 0);
    // The route draws at the crossing, the car from the west first: east on for it, north on for the
    // other, either lane.
    auto bothStraightOn = [](Random probe) {
        const bool east = probe.Range(0, 4) == 0;
        probe.Range(1, 3);
        const bool north = probe.Range(0, 4) == 1;
        return east && north;
    };
    while (!bothStraightOn(world.random))
        world.random.NextUInt();
    // Across the east arm's lanes leading away, just beyond the crossing: the car from the west stands
    // in the crossing before it.
    GameObject& hold = world.runner.GetScene().CreateGameObject("Hold");
    hold.SetLayer(LayerTable::Project().NameToLayer(TrafficLight::TrafficObstaclesLayerName));
    hold.GetTransform().SetPosition({Kerb + 3.0f, 1.5f, -Kerb * 0.5f});
    hold.GetTransform().SetRotation(Quaternion::LookRotation(Vector3(-1, 0, 0)));
    BoxCollider& box = hold.AddComponent<BoxCollider>();
    box.SetSize({Kerb, 3.0f, 1.0f});
    box.SetTrigger(true);

    auto nose = [](const DrivableVehicle& vehicle) {
        const Transform& at = vehicle.GetTransform();
        return at.GetPosition() + at.GetForward() * TrafficDriver::CarHalfLength;
    };
    float deepest = -1e9f; // how far the nose of the car from the south came past the crossing's edge
    for (int frame = 0; frame < 750; ++frame) // 15 s
    {
        world.runner.Step(0.02f);
        deepest = std::max(deepest, nose(car).z + Kerb);
    }
    const Vector3 stands = across.GetTransform().GetPosition();
    ASSERT_LT(std::fabs(stands.x), Kerb) << "the car from the west is not in the crossing";
    ASSERT_GT(TrafficDriveWorld::DriverOf(car)->GetToPoint()->Point.z, 20.0f)
        << "the draw sent the car elsewhere";
    EXPECT_LT(deepest, 0.0f) << "went into the crossing in the way of the car standing in it";
    EXPECT_GT(nose(car).z, -Kerb - 3.0f) << "waits short of the edge";

    hold.SetActive(false);
    bool out[2] = {};
    DrivableVehicle* const cars[] = {&across, &car};
    for (int frame = 0; frame < 750 && !(out[0] && out[1]); ++frame) // 15 s
    {
        world.runner.Step(0.02f);
        out[0] = out[0] || across.GetTransform().GetPosition().x > 25.0f;
        out[1] = out[1] || car.GetTransform().GetPosition().z > 25.0f;
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(out[i]) << (i == 0 ? "the car from the west" : "the car from the south")
                            << " is still at " << cars[i]->GetTransform().GetPosition().x << ", "
                            << cars[i]->GetTransform().GetPosition().z;
}

// Two cars from the south arm's two lanes turning left, inner lane to inner lane and outer to outer: their
// ways never cross, but side by side each saw the other in its trigger and held it to its pace, and both
// crawled through the turn. The second waits at the edge while the first turns, then both get across.
TEST(TrafficDriverCrossingTest, TwoCarsTurningFromOneArmTurnOneAtATime)
{
    constexpr float Kerb = 7.0f;
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    DrivableVehicle& first = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 25.0f, 0);
    DrivableVehicle& second = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 15.0f, 1);
    // The route draws at the crossing, the car ahead first: west, onto the inner lane for it and the outer
    // for the other.
    auto bothTurnLeft = [](Random probe) {
        const bool inner = probe.Range(0, 4) == 2 && probe.Range(1, 3) == 1;
        return inner && probe.Range(0, 4) == 2 && probe.Range(1, 3) == 2;
    };
    while (!bothTurnLeft(world.random))
        world.random.NextUInt();

    auto inCrossing = [](const DrivableVehicle& car) {
        const Vector3 at = car.GetTransform().GetPosition();
        return std::fabs(at.x) < Kerb && std::fabs(at.z) < Kerb;
    };
    auto nose = [](const DrivableVehicle& car) {
        const Transform& at = car.GetTransform();
        return at.GetPosition() + at.GetForward() * TrafficDriver::CarHalfLength;
    };
    bool together = false;
    bool out[2] = {};
    int lane[2] = {};
    DrivableVehicle* const cars[] = {&first, &second};
    for (int frame = 0; frame < 1500 && !(out[0] && out[1]); ++frame) // 30 s
    {
        world.runner.Step(0.02f);
        together = together || (!out[0] && inCrossing(first) && nose(second).z > -Kerb);
        for (int i = 0; i < 2; ++i)
            if (!out[i] && cars[i]->GetTransform().GetPosition().x < -25.0f)
            {
                out[i] = true;
                lane[i] = TrafficDriveWorld::DriverOf(*cars[i])->GetLine();
            }
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "the car from the inner lane" : "the car from the outer lane");
        const Vector3 at = cars[i]->GetTransform().GetPosition();
        EXPECT_TRUE(out[i]) << "still at " << at.x << ", " << at.z;
        EXPECT_EQ(lane[i], i + 1) << "the draw sent the car elsewhere";
    }
    EXPECT_FALSE(together) << "the second went in while the first was turning";
}

namespace
{
struct TurnCase
{
    const char* name;
    int fromLane;       // index, 0 the inner lane
    int pick;           // which of the crossing's links the route draws: 0 east, 1 north, 2 west
    int toLane;         // lane number on the next arm
    Vector3 leaveAlong; // the next arm's direction
};

// Turns the world's random on until the car's next draw at the crossing picks the row's link and lane.
void RollTheDrawTo(Random& random, const TurnCase& row)
{
    auto drawsTheRow = [&row](Random probe) {
        const int pick = probe.Range(0, 4);
        return (pick == 3 ? 0 : pick) == row.pick && probe.Range(1, 3) == row.toLane;
    };
    while (!drawsTheRow(random))
        random.NextUInt();
}

// From the south arm, every kind of way across from either lane; the route draws a new lane at a
// crossing, so a car may also change lanes on the way.
const TurnCase TurnCases[] = {
    {"RightOuterToOuter", 1, 0, 2, {1, 0, 0}},    {"RightInnerToInner", 0, 0, 1, {1, 0, 0}},
    {"LeftInnerToInner", 0, 2, 1, {-1, 0, 0}},    {"LeftOuterToOuter", 1, 2, 2, {-1, 0, 0}},
    {"StraightInnerToInner", 0, 1, 1, {0, 0, 1}}, {"StraightOuterToInner", 1, 1, 1, {0, 0, 1}},
};

class TrafficDriverCrossingTurn : public testing::TestWithParam<TurnCase>
{
};

// The crossing of the test above. At every step the car's centre is on the road, and once out of the
// crossing's square (3 m of slack beyond its kerbs, where a turn may still be ending) on the right
// half of the arm it drives on.
TEST_P(TrafficDriverCrossingTurn, TheCentreKeepsToTheRoadAndItsRightHalf)
{
    constexpr float Kerb = 7.0f;
    constexpr float Square = Kerb + 3.0f;
    const TurnCase& row = GetParam();
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 5.0f, row.fromLane);
    RollTheDrawTo(world.random, row);
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(car);

    int offRoad = 0;
    int leftHalf = 0;
    float along = 0.0f;                                         // how far out along the next arm
    for (int frame = 0; frame < 1250 && along < 30.0f; ++frame) // 25 s at most
    {
        world.runner.Step(0.02f);
        const Vector3 at = car.GetTransform().GetPosition();
        const Vector3 forward = car.GetTransform().GetForward();
        if (std::fabs(at.x) > Kerb && std::fabs(at.z) > Kerb)
            ++offRoad;
        else if (std::fabs(at.z) > Square && at.x * forward.z < 0.0f)
            ++leftHalf; // on the north or south arm
        else if (std::fabs(at.x) > Square && at.z * forward.x > 0.0f)
            ++leftHalf; // on the east or west arm
        along = Vector3::Dot(at, row.leaveAlong);
    }
    const Vector3 out = row.leaveAlong * 50.0f;
    ASSERT_EQ(driver.GetToPoint(), &world.PointAt(out.x, out.z)) << "the draw sent the car elsewhere";
    EXPECT_GE(along, 30.0f) << "never got across";
    EXPECT_EQ(offRoad, 0) << "steps with the centre off the road";
    EXPECT_EQ(leftHalf, 0) << "steps with the centre on the left half";
    EXPECT_GT(Vector3::Dot(car.GetTransform().GetForward(), row.leaveAlong), 0.9f);
    EXPECT_EQ(driver.GetLine(), row.toLane);
}

// The same ways across with the lights of the other three arms red, their stop boxes shown: those boxes
// stop the cars coming up those arms, and hold none crossing from the south, whose look-ahead sweeps over
// a box's corner at an angle as it turns.
TEST_P(TrafficDriverCrossingTurn, TheOtherArmsRedBoxesHoldNoCarInTheCrossing)
{
    const TurnCase& row = GetParam();
    TrafficDriveWorld world;
    const RoadPointArray map = FourArmCrossing();
    world.StartTraffic(map);
    for (const Vector3& out : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0)})
        world.CrossingStopBox(Vector3::Zero, out, 7.0f);
    DrivableVehicle& car = world.PlaceCar(world.PointAt(0, -50), world.PointAt(0, 0), 5.0f, row.fromLane);
    RollTheDrawTo(world.random, row);

    float along = 0.0f;
    for (int frame = 0; frame < 1250 && along < 30.0f; ++frame) // 25 s at most
    {
        world.runner.Step(0.02f);
        along = Vector3::Dot(car.GetTransform().GetPosition(), row.leaveAlong);
    }
    const Vector3 at = car.GetTransform().GetPosition();
    EXPECT_GE(along, 30.0f) << "held at " << at.x << ", " << at.z;
}

INSTANTIATE_TEST_SUITE_P(Turns, TrafficDriverCrossingTurn, testing::ValuesIn(TurnCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
