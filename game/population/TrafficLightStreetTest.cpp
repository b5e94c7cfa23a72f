#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/core/PointSoundManager.h"
#include "game/population/TrafficDriveTestKit.h"
#include "game/population/TrafficLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using LightColor = TrafficLight::TrafficLightColor;

constexpr float StopLine = 20.0f;     // z of the stop box's near face
constexpr float CarHalfLength = 2.1f; // m from a car's origin to its bumpers

// A straight 200 m street along z with one light whose box stands across the northbound lane at
// z = 20: red from the start for 10 s, yellow 4 s, then green for 20 s.
class TrafficLightStreetTest : public testing::Test
{
protected:
    TrafficLightStreetTest()
    {
        world.StartTraffic({{{-100, -50, 0, 50, 100}, 1, {}}});
        GameObject& object = world.runner.GetScene().CreateGameObject("Light");
        object.SetActive(false);
        box = &world.StopBox(StopLine);
        light = &object.AddComponent<TrafficLight>();
        light->RedFirst = true;
        light->LightAndObjects = {{LightColor::Red, 20.0f, {box}},
                                  {LightColor::Yellow, 4.0f, {box}},
                                  {LightColor::Green, 20.0f, {}}};
        object.SetActive(true);
    }

    // Northbound cars with their origins at these z, back to front.
    void PlaceQueue(const std::vector<float>& zs)
    {
        for (float z : zs)
        {
            const float from = z < -50.0f ? -100.0f : (z < 0.0f ? -50.0f : 0.0f);
            cars.push_back(&world.PlaceCar(world.PointAt(from), world.PointAt(from + 50.0f), z - from));
        }
    }

    float Nose(const DrivableVehicle& car) const
    {
        return car.GetTransform().GetPosition().z + CarHalfLength;
    }
    float Tail(const DrivableVehicle& car) const
    {
        return car.GetTransform().GetPosition().z - CarHalfLength;
    }

    TrafficDriveWorld world;
    GameObject* box = nullptr;
    TrafficLight* light = nullptr;
    std::vector<DrivableVehicle*> cars;
};

TEST_F(TrafficLightStreetTest, AQueueStopsShortOfTheRedLineAndPassesOnGreen)
{
    PlaceQueue({-95, -75, -55, -35, -15});

    float closestGap = 1000.0f;
    float furthestNose = -1000.0f;
    while (Time::CurrentTime() < 13.9f)
    {
        world.runner.Step(0.02f);
        for (std::size_t i = 0; i + 1 < cars.size(); ++i)
            closestGap = std::min(closestGap, Tail(*cars[i + 1]) - Nose(*cars[i]));
        furthestNose = std::max(furthestNose, Nose(*cars.back()));
    }
    ASSERT_NE(light->CurrentColor(), LightColor::Green);
    EXPECT_LT(furthestNose, StopLine) << "none past the line";
    EXPECT_GE(closestGap, 1.0f);
    EXPECT_GT(Nose(*cars.front()), -60.0f) << "the last in the queue came up";

    world.StepSeconds(0.2f);
    ASSERT_EQ(light->CurrentColor(), LightColor::Green);
    // The queue moves off as one: each car 0.3 s after the one ahead of it, which no longer holds it
    // once it pulls away, and none stops again behind a slower one.
    const float greenAt = Time::CurrentTime();
    float lastCrossed = -1.0f;
    float closestMoving = 1000.0f;
    while (Time::CurrentTime() < greenAt + 10.0f && lastCrossed < 0.0f)
    {
        world.runner.Step(0.02f);
        for (std::size_t i = 0; i + 1 < cars.size(); ++i)
            closestMoving = std::min(closestMoving, Tail(*cars[i + 1]) - Nose(*cars[i]));
        if (Tail(*cars.front()) > StopLine + 1.0f)
            lastCrossed = Time::CurrentTime() - greenAt;
    }
    RecordProperty("LastCarThroughAfterGreen", std::to_string(lastCrossed));
    for (const DrivableVehicle* car : cars)
        EXPECT_GT(Tail(*car), StopLine + 1.0f) << "through within 10 s of green";
    EXPECT_GT(closestMoving, 0.3f) << "never onto the car ahead";
}

TEST_F(TrafficLightStreetTest, AWalkerOnTheLaneHoldsTheCarTillJustAfterHeLeaves)
{
    world.StepSeconds(15.0f); // green
    ASSERT_EQ(light->CurrentColor(), LightColor::Green);
    GameObject& walker = world.runner.GetScene().CreateGameObject("Walker");
    walker.SetLayer(LayerTable::Project().NameToLayer("Character"));
    walker.GetTransform().SetPosition({1.75f, 1.0f, -80.0f});
    walker.AddComponent<BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
    PlaceQueue({-98});
    TrafficDriver& driver = *TrafficDriveWorld::DriverOf(*cars.front());

    // It comes up to the walker and creeps on, its look-ahead shrinking as it slows, until it stands
    // within 2 m of him, blocked for good.
    float blockedSince = -1.0f;
    float standingFor = 0.0f;
    while (Time::CurrentTime() < 40.0f && standingFor < 1.0f)
    {
        world.runner.Step(0.02f);
        if (!driver.IsRoadBlocked())
            blockedSince = -1.0f;
        else if (blockedSince < 0.0f)
            blockedSince = Time::CurrentTime();
        standingFor =
            driver.IsRoadBlocked() && std::fabs(driver.GetSpeed()) < 0.2f ? standingFor + 0.02f : 0.0f;
    }
    ASSERT_GT(blockedSince, 0.0f) << "never stood before the walker";
    const float heldAt = Nose(*cars.front());
    float honkedAt = -1.0f;
    while (honkedAt < 0.0f && Time::CurrentTime() < blockedSince + 4.0f)
    {
        const float before = driver.GetKlaxonTimeout();
        world.runner.Step(0.02f);
        ASSERT_TRUE(driver.IsRoadBlocked());
        if (driver.GetKlaxonTimeout() > before)
            honkedAt = Time::CurrentTime();
    }
    EXPECT_NEAR(honkedAt - blockedSince, 3.0f, 0.1f) << "the first honk 3 s into the block";
    EXPECT_LT(Nose(*cars.front()), -80.25f) << "held short of the walker";
    EXPECT_NEAR(Nose(*cars.front()), heldAt, 0.02f) << "standing on its brakes, not creeping into him";

    walker.GetTransform().SetPosition({-6.0f, 1.0f, -80.0f}); // off the lane, onto the far sidewalk
    const float leftAt = Time::CurrentTime();
    while (driver.IsRoadBlocked() && Time::CurrentTime() < leftAt + 2.0f)
        world.runner.Step(0.02f);
    EXPECT_NEAR(Time::CurrentTime() - leftAt, 0.3f, 0.07f);
    world.StepSeconds(3.0f);
    EXPECT_GT(Nose(*cars.front()), -78.0f) << "under way again";
}
} // namespace
