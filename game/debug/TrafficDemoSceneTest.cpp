#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/city/CityBuilder.h"
#include "game/debug/TrafficDemoCamera.h"
#include "game/population/CityTrafficLights.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include <unistd.h>

namespace
{
class TrafficDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("TrafficDemo");
        runner.Step();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-demo-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};

TEST_F(TrafficDemoSceneTest, LooksDownOnTheCrossingNearestTheStartWhereCarsComeOut)
{
    const TrafficDemoCamera* view = runner.GetRuntime().FindObjectOfType<TrafficDemoCamera>();
    ASSERT_NE(view, nullptr);
    const CityLayout& city = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
    const Marker* start = city.FindMarker("PlayerStart");
    ASSERT_NE(start, nullptr);
    float nearest = 1e9f;
    for (const RoadNode& node : city.roadNodes)
        if (node.segments.size() >= 3)
            nearest = std::min(nearest, Vector3::Distance(node.position, start->position));
    EXPECT_NEAR(Vector3::Distance(view->GetCrossing(), start->position), nearest, 1e-3f);
    const Vector3 eye = view->GetTransform().GetPosition();
    EXPECT_NEAR(eye.y - view->GetCrossing().y, TrafficDemoCamera::Height, 1e-3f);
    const Vector3 look = (view->GetCrossing() - eye).Normalized();
    EXPECT_GT(Vector3::Dot(view->GetTransform().GetForward(), look), 0.999f);

    ASSERT_NE(runner.GetRuntime().FindObjectOfType<CityTrafficLights>(), nullptr);
    EXPECT_FALSE(runner.GetRuntime().FindObjectOfType<CityTrafficLights>()->GetLights().empty());
    LogCapture log;
    runner.Step(static_cast<int>(14.0f / 0.02f), 0.02f);
    EXPECT_GE(TrafficManager::Instance().CurrentVehicleCount(), 3);
    // No hero here, but the traffic still asks for the GPS and the vehicle interactions: the scene
    // carries both, so the demo runs without a word of complaint.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    const float yaw = view->Yaw;
    runner.GetRuntime().FindObjectOfType<TrafficDemoCamera>()->Orbit(90.0f, 0.0f);
    EXPECT_NEAR(view->Yaw, std::fmod(yaw + 90.0f, 360.0f), 1e-3f);
    EXPECT_NEAR(view->GetTransform().GetPosition().y - view->GetCrossing().y, TrafficDemoCamera::Height,
                1e-3f);
}

// Thirty cars round one crossing, from all four arms: cars turning across each other's way in the middle
// of it once stood nose to nose for good, and every car coming in after them ran into the knot until the
// crossing was full. Over two and a half minutes no car stands in the crossing for long. Cars that crash
// and burn out there blow up among the others; no neighbour is thrown out of the city by the blast, and
// the scene has all a wreck needs, so the run logs no error.
TEST_F(TrafficDemoSceneTest, ThirtyCarsRoundTheCrossingNeverLockIt)
{
    LogCapture log;
    const TrafficDemoCamera* view = runner.GetRuntime().FindObjectOfType<TrafficDemoCamera>();
    ASSERT_NE(view, nullptr);
    const float half = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout().roadHalfWidth;
    const Vector3 centre = view->GetCrossing();
    std::map<const DrivableVehicle*, float> standing; // s standing still in the crossing
    float longest = 0.0f;
    int mostInside = 0;
    for (int step = 0; step < 7500; ++step) // 150 s
    {
        runner.Step(0.02f);
        std::map<const DrivableVehicle*, float> still;
        int inside = 0;
        for (const Ref<DrivableVehicle>& ref : TrafficManager::Instance().SpawnedVehicles())
        {
            DrivableVehicle* car = ref.Get();
            if (!car)
                continue;
            const Vector3 at = car->GetTransform().GetPosition() - centre;
            if (std::fabs(at.x) > half || std::fabs(at.z) > half)
                continue;
            ++inside;
            if (car->GetMainRigidbody()->GetVelocity().Magnitude() < 0.5f)
                longest = std::max(longest, still[car] = standing[car] + 0.02f);
        }
        standing.swap(still);
        mostInside = std::max(mostInside, inside);
    }
    std::cout << "[ demo ] longest standing in the crossing " << longest << " s, most cars in it "
              << mostInside << ", cars out " << TrafficManager::Instance().CurrentVehicleCount() << "\n";
    EXPECT_GE(TrafficManager::Instance().CurrentVehicleCount(), 25);
    EXPECT_LT(longest, 30.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
