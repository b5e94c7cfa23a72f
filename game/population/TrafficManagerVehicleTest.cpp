/*
 * Checks when the traffic manager may put a car on the road and what happens to the car's drivers
 * afterwards. The tests build a small road world, ask for a car at a road point or let the world's
 * clock bring cars in, and then look at the car, its drivers and the pools. Spawning is refused
 * for a blocked place, a lane outside the active sectors, a fast car close behind or a lack of
 * templates. The later tests return, empty or take over a car and check that its drivers, faction
 * and slot are released.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/character/Player.h"
#include "game/core/PoolConfig.h"
#include "game/population/TrafficDriveTestKit.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The traffic's cars: a road along z from -150 to +150 m with two lanes each way, and the camera at
// the origin, so its two ends are the points a car may be spawned at.
class TrafficVehicleTest : public testing::Test
{
protected:
    // A body on the layers that keep a spawn place from being free.
    GameObject& Obstacle(const Vector3& position)
    {
        // The box is just 0.2 m wide, so its nearest face is 0.1 m closer than the position given,
        // which matters for the distances in RadiusCases.
        GameObject& obstacle = world.runner.GetScene().CreateGameObject("Obstacle");
        obstacle.SetLayer(LayerTable::Project().NameToLayer("Character"));
        obstacle.GetTransform().SetPosition(position);
        obstacle.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        return obstacle;
    }

    // Declared before traffic, whose initialiser calls into it.
    TrafficDriveWorld world;
    TrafficManager& traffic = world.StartTraffic({{{-150, -100, -50, 0, 50, 100, 150}, 2, {}}});
};

TEST_F(TrafficVehicleTest, ACarSpawnsOnAFreeLaneFacingAlongItWithItsDriverOnTheNextLane)
{
    // The row's end has a single neighbour, at -100, so the direction of the car is known in
    // advance; the lane is not.
    RoadPoint& point = world.PointAt(-150);
    ASSERT_TRUE(traffic.SpawnVehicleAtPoint(point));

    ASSERT_EQ(traffic.SpawnedVehicles().size(), 1u);
    DrivableVehicle& car = *traffic.SpawnedVehicles().front().Get();
    EXPECT_EQ(car.GetTransform().GetParent(), &traffic.GetTransform());
    TrafficDriver* driver = TrafficDriveWorld::DriverOf(car);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetTransform().GetParent(), &car.GetTransform());
    EXPECT_EQ(driver->GetFromPoint(), &point);
    EXPECT_EQ(driver->GetToPoint(), &world.PointAt(-100));
    // The lane index the search settled on, from 0, is the driver's lane from 1.
    Vector3 start;
    Vector3 end;
    // Asks for the lane the driver reports instead of assuming one, so the check holds whichever
    // of the two lanes was picked.
    traffic.CalcTargetPoint(point, world.PointAt(-100), driver->GetLine(), start, end);
    EXPECT_LT(Vector3::Distance(car.GetTransform().GetPosition(), start), 0.01f);
    EXPECT_GT(Vector3::Dot(car.GetTransform().GetForward(), Vector3::Forward), 0.999f);
    EXPECT_TRUE(car.Wheels->IsActiveSelf());
    EXPECT_FALSE(car.VehicleSubstrateColider->IsActiveSelf());
    EXPECT_EQ(driver->GetTransform().GetPosition(), car.VehiclePoints.TrafficDriverPosition->GetPosition());
}

// The two distances straddle the car's length closely, to pin the radius down and not just show
// that some radius exists.
struct RadiusCase
{
    const char* name;
    float distance; // m of the obstacle from each lane's start
    bool spawned;
};

// The model's MaxLength is 4.5 m; the walkers' 2 m would let a car spawn into a body 3 m away.
const RadiusCase RadiusCases[] = {
    {"WithinTheCarsLength", 4.3f, false},
    {"BeyondTheCarsLength", 4.7f, true},
};

class TrafficVehicleRadius : public TrafficVehicleTest, public testing::WithParamInterface<RadiusCase>
{
};

TEST_P(TrafficVehicleRadius, APlaceIsFreeBeyondTheCarsLength)
{
    RoadPoint& point = world.PointAt(-150);
    // Both lanes get an obstacle, since a lane left free could take the car and hide the refusal.
    for (int line = 1; line <= 2; ++line)
    {
        Vector3 start;
        Vector3 end;
        traffic.CalcTargetPoint(point, world.PointAt(-100), line, start, end);
        // The obstacle goes behind the lane's start, against the driving direction, so it lies
        // beyond the end of the road.
        Obstacle(start - Vector3::Forward * GetParam().distance);
    }
    world.runner.StepPhysics();

    EXPECT_EQ(traffic.SpawnVehicleAtPoint(point), GetParam().spawned);
    // A refused spawn must not leave a car in the list either.
    EXPECT_EQ(traffic.SpawnedVehicles().size(), GetParam().spawned ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, TrafficVehicleRadius, testing::ValuesIn(RadiusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both cases use an end of the same road, so the direction of travel decides which side of it the
// car would start on.
struct SectorEdgeCase
{
    const char* name;
    float z; // of the road's end the car starts from
    bool spawned;
};

// A road along x = -100, the western edge of the active block around the camera at the origin: the
// northbound lanes lie inside the block, the southbound ones in the column beyond it, which is not active.
const SectorEdgeCase SectorEdgeCases[] = {
    {"NorthboundInsideTheBlock", 50.0f, true},
    {"SouthboundBeyondItsEdge", 150.0f, false},
};

// Has a world of its own instead of deriving from TrafficVehicleTest, because the road differs:
// three points at x = -100, two lanes each way.
class TrafficVehicleSectorEdge : public testing::TestWithParam<SectorEdgeCase>
{
protected:
    TrafficDriveWorld world;
    TrafficManager& traffic = world.StartTraffic({{{50, 100, 150}, 2, {}, -100.0f}});
};

TEST_P(TrafficVehicleSectorEdge, NoCarStartsOnALaneOutsideTheActiveSectors)
{
    world.runner.StepPhysics(); // the grid's first update
    RoadPoint& point = world.PointAt(-100.0f, GetParam().z);
    // The road point itself counts as active in both cases, so a refusal must come from the
    // position of the lane and not from that of the point.
    ASSERT_TRUE(world.sectors.IsInActiveSector(point.Point));

    EXPECT_EQ(traffic.SpawnVehicleAtPoint(point), GetParam().spawned);
    ASSERT_EQ(traffic.SpawnedVehicles().size(), GetParam().spawned ? 1u : 0u);
    // Runs zero times when no car was expected; the size check above covers that case.
    for (const Ref<DrivableVehicle>& car : traffic.SpawnedVehicles())
        EXPECT_TRUE(world.sectors.IsInActiveSector(car->GetTransform().GetPosition()));
}

INSTANTIATE_TEST_SUITE_P(Lanes, TrafficVehicleSectorEdge, testing::ValuesIn(SectorEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Describes the car already on the lane when a second one is requested; a negative speed means it
// is driving away from the start.
struct FollowerCase
{
    const char* name;
    float behind; // m from the follower's centre up to the lane's start
    float speed;  // m/s of the follower toward it
    bool spawned;
};

// The car is 4.5 m long, so 8 m behind leaves a few metres between the bumpers: at 9 m/s the follower
// needs some 10 m to stop behind a car that starts standing there.
const FollowerCase FollowerCases[] = {
    {"ComingUpFast", 8.0f, 9.0f, false},
    {"FarEnoughToStop", 20.0f, 9.0f, true},
    {"StandingAsClose", 8.0f, 0.0f, true},
    {"GoingTheOtherWay", 8.0f, -9.0f, true},
};

// One lane each way, so the new car can't avoid the follower by taking a neighbouring lane.
class TrafficVehicleFollower : public testing::TestWithParam<FollowerCase>
{
protected:
    TrafficDriveWorld world;
    TrafficManager& traffic = world.StartTraffic({{{-150, -100, -50}, 1, {}}});
};

TEST_P(TrafficVehicleFollower, NoCarStartsWhereTheCarComingUpBehindCouldNotStop)
{
    RoadPoint& point = world.PointAt(-150);
    // The first car spawned becomes the follower: it is moved back from the lane's start, and the
    // second request then aims at the place it left.
    ASSERT_TRUE(traffic.SpawnVehicleAtPoint(point));
    DrivableVehicle& follower = *traffic.SpawnedVehicles().front().Get();
    Vector3 start;
    Vector3 end;
    traffic.CalcTargetPoint(point, world.PointAt(-100), 1, start, end);
    Rigidbody& body = *follower.GetMainRigidbody();
    body.SetPosition(follower.GetTransform().GetPosition() - Vector3::Forward * GetParam().behind);
    world.runner.StepPhysics();
    // Set after the physics step, so that the follower hasn't yet moved at this speed when the
    // spawn is checked and the distance stays as the case gives it.
    body.SetVelocity(Vector3::Forward * GetParam().speed);

    EXPECT_EQ(traffic.SpawnVehicleAtPoint(point), GetParam().spawned);
    // The follower is in the list as well, hence 2 or 1 and not 1 or 0.
    EXPECT_EQ(traffic.SpawnedVehicles().size(), GetParam().spawned ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Followers, TrafficVehicleFollower, testing::ValuesIn(FollowerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficVehicleTest, WithoutCarTemplatesNothingSpawns)
{
    traffic.VehiclesPrefab.clear();
    EXPECT_FALSE(traffic.SpawnVehicleAtPoint(world.PointAt(-150)));
    // Nothing may stay taken from the pools after the refusal, a driver included.
    EXPECT_EQ(world.pools.GetItemInUseCount(), 0);
}

TEST_F(TrafficVehicleTest, TheSlowStepKeepsTheCountAndAReturnedCarFreesItsDriverAndItsSlot)
{
    traffic.MaxCountVehicles = 2;
    world.StepSeconds(3.0f); // the sector grid wakes after a second
    ASSERT_EQ(traffic.CurrentVehicleCount(), 2);
    ASSERT_EQ(traffic.SpawnedVehicles().size(), 2u);
    DrivableVehicle& car = *traffic.SpawnedVehicles().front().Get();
    // Fetched before the car goes back, because afterwards the driver is no longer to be found
    // through the car.
    TrafficDriver* driver = TrafficDriveWorld::DriverOf(car);
    ASSERT_NE(driver, nullptr);

    world.pools.ReturnToPool(&car);

    // No time is stepped between the return and these checks, so the count, the list and the
    // driver have to be updated within ReturnToPool itself.
    EXPECT_EQ(traffic.CurrentVehicleCount(), 1);
    EXPECT_EQ(traffic.SpawnedVehicles().size(), 1u);
    EXPECT_FALSE(driver->GetGameObject().IsActiveSelf()) << "back in its pool";
    EXPECT_FALSE(driver->IsControlled) << "de-initialised on its way";
    world.StepSeconds(0.5f);
    EXPECT_EQ(traffic.CurrentVehicleCount(), 2) << "topped up again";
}

TEST_F(TrafficVehicleTest, TheSeatedDriverGivesTheCarHisFactionAndGoesHomeWithIt)
{
    ASSERT_TRUE(traffic.SpawnVehicleAtPoint(world.PointAt(-150)));
    DrivableVehicle& car = *traffic.SpawnedVehicles().front().Get();
    DummyDriver* seated = car.GetComponentInChildren<DummyDriver>();
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(seated->GetTransform().GetParent(), &car.GetTransform());
    ASSERT_NE(seated->DriverStatus.Get(), nullptr);
    const Faction faction = seated->DriverStatus->Faction;
    // Without this, the check for NoneFaction after the return would pass even if the car had
    // never taken on a faction.
    EXPECT_NE(faction, Faction::NoneFaction);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, faction);
    EXPECT_EQ(car.CurrentDriver.Get(), seated->DriverStatus.Get());

    world.pools.ReturnToPool(&car);

    EXPECT_FALSE(seated->GetGameObject().IsActiveSelf()) << "back in his pool with the car";
    // The seated driver is inactive by now, so the search has to include inactive children to show
    // that he really left the car's hierarchy.
    EXPECT_EQ(car.GetComponentInChildren<DummyDriver>(true), nullptr);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::NoneFaction) << "stored as nobody's";
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
}

TEST_F(TrafficVehicleTest, ACarGoingBackWithAnEmptySeatBelongsToNobody)
{
    ASSERT_TRUE(traffic.SpawnVehicleAtPoint(world.PointAt(-150)));
    DrivableVehicle& car = *traffic.SpawnedVehicles().front().Get();
    // With the reference cleared by hand, the faction can't be reset by way of the current driver;
    // returning the car has to do it.
    car.CurrentDriver = nullptr; // the seated driver got out

    world.pools.ReturnToPool(&car);

    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::NoneFaction);
}

// A traffic car carries two drivers: the DummyDriver in the seat and the TrafficDriver that
// steers. The death of the first has to release the second at once, with no step in between.
TEST_F(TrafficVehicleTest, ADriverKilledInHisSeatSendsTheTrafficDriverHome)
{
    DrivableVehicle& car = world.PlaceCar(world.PointAt(-100), world.PointAt(-50), 5.0f);
    TrafficDriver* driver = TrafficDriveWorld::DriverOf(car);
    DummyDriver* seated = car.GetComponentInChildren<DummyDriver>();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(seated, nullptr);

    seated->DriverDie();

    EXPECT_EQ(TrafficDriveWorld::DriverOf(car), nullptr);
    EXPECT_FALSE(driver->IsControlled);
}

TEST_F(TrafficVehicleTest, AParkedCarTheHeroLeftDrivesOnceItComesBackAsTraffic)
{
    // Taken straight from the pool and not through the traffic, so the car carries whatever state
    // the call below leaves on it.
    GameObject& parked = world.pools.GetFromPool(*world.carTemplate, {20, 0, 20}, Quaternion::Identity);
    DrivableVehicle& left = *parked.GetComponent<DrivableVehicle>();
    left.ChangeSubstrate(true); // as the end of getting out leaves it
    world.pools.ReturnToPool(&parked);

    DrivableVehicle& car = world.PlaceCar(world.PointAt(-100), world.PointAt(-50), 5.0f);
    // If the pool handed out another copy, the rest would say nothing about state left over from
    // parking.
    ASSERT_EQ(&car, &left) << "the same copy, taken again";
    const float startZ = car.GetTransform().GetPosition().z;
    world.StepSeconds(3.0f);

    EXPECT_TRUE(car.OnGround);
    // Checks distance covered as well as ground contact: a car still in its parked state might
    // stand on the road without moving.
    EXPECT_GT(car.GetTransform().GetPosition().z, startZ + 5.0f);
}

TEST_F(TrafficVehicleTest, TheHeroTakingTheCarSendsItsDriverHome)
{
    DrivableVehicle& car = world.PlaceCar(world.PointAt(-100), world.PointAt(-50), 5.0f);
    TrafficDriver* driver = TrafficDriveWorld::DriverOf(car);
    ASSERT_NE(driver, nullptr);
    GameObject& hero = world.runner.GetScene().CreateGameObject("Hero");
    Player& player = hero.AddComponent<Player>();

    car.Drive(player);

    EXPECT_EQ(TrafficDriveWorld::DriverOf(car), nullptr);
    EXPECT_FALSE(driver->IsControlled);
}

// Builds the manager by hand instead of calling StartTraffic, so that the template lists can hold
// a null and duplicates, and calls AwakeDeferred directly instead of waiting for it.
TEST(TrafficVehicleWarmUp, PoolsEachCarPartOnceAndSkipsAnUnsetTemplateWithOneLine)
{
    TrafficDriveWorld world;
    LogCapture log;
    GameObject& object = world.runner.GetScene().CreateGameObject("Traffic");
    object.SetActive(false);
    TrafficManager& traffic = object.AddComponent<TrafficManager>();
    DrivableVehicle* car = world.carTemplate->GetComponent<DrivableVehicle>();
    traffic.TrafficDriverPrefab = world.driverTemplate;
    // The same car is named three times, counting OnlyPlayerVehicles, yet its pools must hold 5
    // copies and not 15.
    traffic.VehiclesPrefab = {car, nullptr, car};
    traffic.OnlyPlayerVehicles = {car};
    object.SetActive(true);
    traffic.AwakeDeferred();

    // One car template accounts for the last four pools: the car itself, its model, its controller
    // and its wreck.
    for (const char* name : {"TrafficDriver", "Car", "CarModel", "CarController", "CarWreck"})
    {
        const PoolConfig* pool = world.pools.GetPoolConfig(name);
        ASSERT_NE(pool, nullptr) << name;
        EXPECT_EQ(pool->InitialCount, 5) << name;
        EXPECT_EQ(world.pools.GetVacantCount(name), 5) << name;
    }
    int unset = 0;
    // Counts matching entries, because a plain search of the log couldn't tell one line from
    // several.
    for (const LogEntry& entry : log.Entries())
        unset += entry.text.find("vehicle template is not set") != std::string::npos ? 1 : 0;
    EXPECT_EQ(unset, 1);
}
} // namespace
