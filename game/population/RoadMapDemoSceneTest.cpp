#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/population/TrafficManager.h"
#include "game/ui/GPSManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// The demo the program shows with --scene RoadMapDemo: the city's maps are read at the traffic
// manager's start and its lanes drawn, with nothing logged as an error on the way.
TEST(RoadMapDemoSceneTest, ReadsBothMapsAndDrawsTheirLanes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("road-map-demo-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    Application::SetPersistentDataPath(folder.string());
    LogCapture log;
    SceneManager::Get().LoadScene("RoadMapDemo");
    runner.Step(530, 0.02f);

    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
    TrafficManager& traffic = TrafficManager::Instance();
    EXPECT_TRUE(traffic.IsAwaked());
    EXPECT_TRUE(traffic.DebugShowLines);
    EXPECT_GT(traffic.GetRoadPoints().size(), 400u);
    EXPECT_GT(traffic.GetSidewalkPoints().size(), 700u);
    ASSERT_NE(GPSManager::Instance(), nullptr);
    EXPECT_EQ(GPSManager::Instance()->GetRoadPoints(), traffic.GetRoadPoints());
    std::filesystem::remove_all(folder);
}
