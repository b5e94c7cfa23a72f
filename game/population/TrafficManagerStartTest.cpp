/*
 * Checks how the traffic manager loads its vehicle and sidewalk maps, files their points by sector
 * and hands the vehicle map to the GPS. The fixture writes small maps into a temporary folder and
 * points the asset root at it. A test then adds a manager, steps simulated time past the
 * ten-second delay and compares the point lists and the captured log. The cases cover good maps, a
 * corrupt map, missing maps, the nearest-point search and access without a manager.
 */
#include "game/population/TrafficManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/SectorManager.h"
#include "game/population/RoadMapDocument.h"
#include "game/ui/GPSManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A folder of content of this test's own, with two small maps in it, and a scene with the sector
// grid (centred on the origin: sector 0 is the corner at -500, -500), the GPS and, on demand, the
// traffic manager.
class TrafficStartTest : public testing::Test
{
protected:
    // The members below are built before this body runs, so previousRoot has already stored the
    // old asset root when SetRoot replaces it.
    TrafficStartTest()
    {
        std::filesystem::create_directories(folder / "data");
        AssetFiles::SetRoot(folder.string());
        // Sectors are 100 m wide and ten to a row. From the corner at -500, x = -450 falls in
        // column 0 and x = -350 in column 1, both in row 0, while x = 600 lies past the grid's
        // edge at 500.
        WriteMap("data/Vehicles.json", {{-450, -450}, {-350, -450}, {600, 0}});
        // The first two points share sector 0. The third, at z = -395, is 5 m over the row edge at
        // -400 and so belongs to sector 10.
        WriteMap("data/Walkers.json", {{-450, -440}, {-430, -440}, {-450, -395}});
        // The text breaks off after a colon, so it can't be parsed as JSON.
        Files::WriteText(folder / "data/Corrupt.json", "{\"$content\":[{\"Point\":");
    }

    // Restores the process-wide root for the tests that follow, and clears the folder, since a
    // later test in the same process uses the same name.
    ~TrafficStartTest() override
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    // Points in a row, each linked to the next and back.
    void WriteMap(const char* path, const std::vector<std::pair<float, float>>& places)
    {
        // The array owns the points, and the links are raw pointers into it. They stay valid while
        // the array grows because the points themselves sit on the heap; the map is written out
        // before the array goes out of scope.
        RoadPointArray map;
        for (const auto& [x, z] : places)
        {
            map.push_back(std::make_unique<RoadPoint>());
            map.back()->Point = {x, 0.0f, z};
            map.back()->LineCount = 2;
        }
        std::vector<RoadPoint*> points;
        for (std::size_t i = 0; i < map.size(); ++i)
        {
            // An end point gets one link and an inner point two: three places give 0 to 1, 1 to 0
            // and 2, and 2 to 1.
            if (i > 0)
                map[i]->RoadLinks.push_back({map[i - 1].get(), 0.0f});
            if (i + 1 < map.size())
                map[i]->RoadLinks.push_back({map[i + 1].get(), 0.0f});
            points.push_back(map[i].get());
        }
        Files::WriteText(folder / path, RoadMapDocument::WriteRoadMap(points));
    }

    // The object stays inactive until both map names are set, so the manager doesn't wake with
    // empty names.
    TrafficManager& AddManager(const std::string& vehicles, const std::string& walkers)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Traffic");
        object.SetActive(false);
        TrafficManager& manager = object.AddComponent<TrafficManager>();
        manager.SerializedMapForVehicle = vehicles;
        manager.SerializedMapForPedestrian = walkers;
        object.SetActive(true);
        return manager;
    }

    // Adding a half before the cast rounds to the nearest whole step: 9.8 s gives 98 steps of 0.1
    // s, even if the division lands just below 98.
    void StepSeconds(float seconds) { runner.Step(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f); }

    const std::string previousRoot = AssetFiles::GetRoot();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-start-" + std::to_string(::getpid()));
    // Must stay declared ahead of the references below, which are bound to components created in
    // its scene.
    HeadlessRunner runner;
    SectorManager& sectors =
        runner.GetScene().CreateGameObject("SectorManager").AddComponent<SectorManager>();
    GPSManager& gps = runner.GetScene().CreateGameObject("GPSManager").AddComponent<GPSManager>();
};

TEST_F(TrafficStartTest, FilesBothMapsBySectorTenSecondsAfterCreation)
{
    LogCapture log;
    TrafficManager& manager = AddManager("data/Vehicles.json", "data/Walkers.json");
    EXPECT_EQ(&TrafficManager::Instance(), &manager);

    // The two steps bracket the delay: 9.8 s is still short of it, and a further 0.4 s makes 10.2
    // s.
    StepSeconds(9.8f);
    EXPECT_TRUE(manager.GetRoadPoints().empty()) << "nothing is read before ten seconds";
    StepSeconds(0.4f);

    ASSERT_TRUE(manager.IsAwaked());
    ASSERT_EQ(manager.GetRoadPoints().size(), 3u);
    ASSERT_EQ(manager.GetSidewalkPoints().size(), 3u);
    EXPECT_EQ(manager.GetRoadPoints()[1]->Point.x, -350.0f) << "document order";
    ASSERT_NE(manager.GetRoadPointsInSector(0), nullptr);
    ASSERT_NE(manager.GetRoadPointsInSector(1), nullptr);
    ASSERT_NE(manager.GetRoadPointsInSector(-1), nullptr) << "outside the grid files under -1";
    // Compares pointers, so the sector lists must refer to the very points in the main list, not
    // to copies.
    EXPECT_EQ(*manager.GetRoadPointsInSector(1), std::vector<RoadPoint*>{manager.GetRoadPoints()[1]});
    EXPECT_EQ(manager.GetSidewalkPointsInSector(0)->size(), 2u);
    EXPECT_EQ(*manager.GetSidewalkPointsInSector(10),
              std::vector<RoadPoint*>{manager.GetSidewalkPoints()[2]});
    EXPECT_EQ(gps.GetRoadPoints(), manager.GetRoadPoints()) << "the GPS gets the vehicle map";
    // The point at x = 600 causes this error but is still loaded, as the count of three above
    // shows.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Out of sector net"));
}

TEST_F(TrafficStartTest, CorruptMapEndsTheStartWithItsError)
{
    LogCapture log;
    TrafficManager& manager = AddManager("data/Corrupt.json", "data/Walkers.json");

    StepSeconds(10.5f);

    EXPECT_FALSE(manager.IsAwaked());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data/Corrupt.json")) << "the error names the map";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable JSON"));
    EXPECT_TRUE(manager.GetRoadPoints().empty());
    EXPECT_TRUE(manager.GetSidewalkPoints().empty()) << "the start ended before the sidewalks";
    EXPECT_TRUE(gps.GetRoadPoints().empty());
}

// One map left out at a time: the text the log must contain and the number of points expected in
// both lists.
struct MissingCase
{
    const char* name;
    const char* vehicles;
    const char* walkers;
    const char* message;
    std::size_t roadPoints;
    std::size_t sidewalkPoints;
};

// An empty name and a name with no file behind it are separate cases; for the second, the message
// also has to quote the path.
const MissingCase MissingCases[] = {
    {"NoVehicleMapNamed", "", "data/Walkers.json", "Missing SerializedMapForVehicle", 0, 3},
    {"VehicleMapUnreadable", "data/Nowhere.json", "data/Walkers.json",
     "Missing SerializedMapForVehicle: 'data/Nowhere.json'", 0, 3},
    {"NoSidewalkMapNamed", "data/Vehicles.json", "", "Missing SerializedMapForPedestrian", 3, 0},
};

class TrafficStartMissing : public TrafficStartTest, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(TrafficStartMissing, LeavesThatMapEmptyAndStartsTheRest)
{
    LogCapture log;
    TrafficManager& manager = AddManager(GetParam().vehicles, GetParam().walkers);

    StepSeconds(10.5f);

    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    EXPECT_TRUE(manager.IsAwaked());
    EXPECT_EQ(manager.GetRoadPoints().size(), GetParam().roadPoints);
    EXPECT_EQ(manager.GetSidewalkPoints().size(), GetParam().sidewalkPoints);
    // The vehicle map's count serves for the GPS too: 0 in the first two cases, 3 when just the
    // sidewalk map is missing.
    EXPECT_EQ(gps.GetRoadPoints().size(), GetParam().roadPoints)
        << "a missing vehicle map never reaches the GPS";
}

INSTANTIATE_TEST_SUITE_P(Maps, TrafficStartMissing, testing::ValuesIn(MissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficStartTest, NearestSidewalkPointIsSoughtInTheSectorOfThePosition)
{
    TrafficManager& manager = AddManager("data/Vehicles.json", "data/Walkers.json");
    StepSeconds(10.5f);
    const std::vector<RoadPoint*>& walkers = manager.GetSidewalkPoints();
    LogCapture log;

    EXPECT_EQ(manager.FindClosestPedestrianPoint({-446, 0, -441}), walkers[0]);
    EXPECT_EQ(manager.FindClosestPedestrianPoint({-433, 0, -445}), walkers[1]);
    EXPECT_EQ(manager.FindClosestPedestrianPoint({-440, 0, -440}), walkers[0]) << "the first of equals";
    // walkers[0] is 35 m away and walkers[1] about 40 m. walkers[2] is 10 m away, but it is filed
    // under sector 10, while z = -405 is still in sector 0.
    EXPECT_EQ(manager.FindClosestPedestrianPoint({-450, 0, -405}), walkers[0])
        << "the sector's own nearest, though a nearer one lies over its edge";
    EXPECT_EQ(manager.FindClosestPedestrianPoint({450, 0, 450}), nullptr)
        << "a sector without sidewalk points";
    EXPECT_EQ(manager.FindClosestPedestrianPoint({700, 0, 0}), nullptr) << "outside the grid";
}

TEST(TrafficManagerTest, InstanceWithoutAManagerIsAnError)
{
    HeadlessRunner runner;

    // The inner catch checks the message and rethrows, so that the outer macro can still check the
    // exception's type.
    EXPECT_THROW(
        {
            try
            {
                TrafficManager::Instance();
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "TrafficManager is not initialized");
                throw;
            }
        },
        std::runtime_error);
}
} // namespace
