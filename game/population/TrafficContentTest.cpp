/*
 * Checks the shipped content rather than the code: each test loads the Game scene, runs one frame
 * and then reads what the scene's managers and templates hold. The cars and the driver template
 * come from the traffic manager, the lights from the city object found in the scene. Pointers and
 * list sizes are asserted before they are used, so missing content ends a test with a message
 * instead of a crash.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/platform/Application.h"
#include "game/population/CityTrafficLights.h"
#include "game/population/TrafficDriver.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// The traffic's content as the Game scene loads it: the cars it spawns, their AI driver's template, and
// the city's lights.
class TrafficContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the scene loads, so whatever the game saves while coming up lands in this
        // test's own folder.
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-content-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};

TEST_F(TrafficContentTest, EveryTrafficCarHasItsDriverPointAndAnEngineClip)
{
    TrafficManager& traffic = TrafficManager::Instance();
    // An empty list would let the loop below pass without checking a single car.
    ASSERT_FALSE(traffic.VehiclesPrefab.empty());
    for (const Ref<DrivableVehicle>& entry : traffic.VehiclesPrefab)
    {
        const DrivableVehicle* car = entry.Get();
        ASSERT_NE(car, nullptr);
        const Transform* point = car->VehiclePoints.TrafficDriverPosition.Get();
        ASSERT_NE(point, nullptr) << car->GetName();
        // The cast gives null both for a missing model and for one that is no car's, so one
        // assertion covers the two.
        const auto* model = dynamic_cast<const CarSpecific*>(car->VehicleSpecificPrefab.Get());
        ASSERT_NE(model, nullptr) << car->GetName() << " needs a car's model for its engine";
        // TrafficDriver plays the first of these sounds; with none the car would drive silently.
        EXPECT_FALSE(model->EngineSounds.empty()) << car->GetName();
        // At the front bumper, clear of the road: the look-ahead box starts ahead of the car.
        EXPECT_GE(point->GetLocalPosition().z, model->MaxLength * 0.45f) << car->GetName();
        EXPECT_GT(point->GetLocalPosition().y, 0.4f) << car->GetName();
    }
}

TEST_F(TrafficContentTest, TheTrafficDriverLooksAheadOnTheSensorLayerWithAnEngine)
{
    const TrafficDriver* driver = TrafficManager::Instance().TrafficDriverPrefab.Get();
    ASSERT_NE(driver, nullptr);
    const BoxCollider* box = driver->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // As a trigger the box only reports what lies ahead; a solid one would push against it.
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(driver->GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("CollisionSensor"));
    const AudioSource* engine = driver->EngineAudioSource.Get();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsLooping());
    EXPECT_TRUE(engine->IsSpatial());
    // The lights' stop boxes are seen by the sensors alone.
    const LayerTable& layers = LayerTable::Project();
    // Without this pair in the layer table the look-ahead box would never meet a stop box, and
    // cars would drive through red.
    EXPECT_TRUE(layers.Collides(layers.NameToLayer("CollisionSensor"),
                                layers.NameToLayer(TrafficLight::TrafficObstaclesLayerName)));
}

TEST_F(TrafficContentTest, EveryLightRunsRedYellowGreenWithTime)
{
    const CityTrafficLights* city = runner.GetRuntime().FindObjectOfType<CityTrafficLights>();
    ASSERT_NE(city, nullptr);
    ASSERT_FALSE(city->GetLights().empty());
    for (const Ref<TrafficLight>& entry : city->GetLights())
    {
        const TrafficLight* light = entry.Get();
        ASSERT_NE(light, nullptr);
        // Must hold before the loop indexes the entries 0 to 2.
        ASSERT_EQ(light->LightAndObjects.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
        {
            // The position in the list must equal the colour's enum value, so entry 0 carries the
            // colour numbered 0, and so on.
            EXPECT_EQ(light->LightAndObjects[i].TrafficLight,
                      static_cast<TrafficLight::TrafficLightColor>(i));
            // A colour with no time of its own would be skipped or gone at once.
            EXPECT_GT(light->LightAndObjects[i].ActiveTime, 0.0f);
        }
        // One frame has run since loading, and by then the light must already show a colour.
        EXPECT_FALSE(light->IsDark());
    }
}
} // namespace
