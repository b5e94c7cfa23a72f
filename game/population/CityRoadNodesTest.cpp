/*
 * Checks the committed vehicle and pedestrian road maps against the city of the game scene. The
 * suite loads the scene once and parses both map files into shared static fields, which the tests
 * read. One test converts the city again and compares the texts; the others look at the parsed
 * points: their limits and line counts, link directions, reachability, link lengths, and where the
 * lanes and walking lines fall on the ground. The helpers find points by position and classify a
 * ground position as road, building or sidewalk.
 */
#include "game/population/CityRoadNodes.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/city/CityBuilder.h"
#include "game/city/CityConfig.h"
#include "game/city/CityGenerator.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/TrafficManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

namespace
{
// In metres, for matching positions and for the edge of a block; map points come back from text,
// so they are not compared exactly.
constexpr float Tolerance = 1e-3f;

// The game scene's city and traffic manager beside the committed maps, loaded once for all checks.
class CityRoadMaps : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("road-maps-" + std::to_string(::getpid()));
        runner = std::make_unique<HeadlessRunner>();
        // Set before the scene loads, so that what the game saves from then on goes to the
        // temporary folder.
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner->Step(2, 0.02f);
        city = Runtime::Current().FindObjectOfType<CityBuilder>();
        traffic = Runtime::Current().FindObjectOfType<TrafficManager>();
        // A missing or unreadable file ends up as an empty map, which SetUp then reports in every
        // test.
        vehicleText = AssetFiles::ReadText("data/VehicleRoadMap.json").value_or("");
        pedestrianText = AssetFiles::ReadText("data/PedestrianRoadMap.json").value_or("");
        std::string error;
        vehicles = RoadMapDocument::ReadRoadMap(vehicleText, error).value_or(RoadPointArray());
        walkers = RoadMapDocument::ReadRoadMap(pedestrianText, error).value_or(RoadPointArray());
    }

    static void TearDownTestSuite()
    {
        // The maps are static and would otherwise live until the program exits; the folder goes
        // last, once the runner that may use it is gone.
        vehicles.clear();
        walkers.clear();
        runner.reset();
        std::filesystem::remove_all(folder);
    }

    void SetUp() override
    {
        // Fatal checks, since the tests dereference these pointers and ExpectStronglyConnected
        // takes the first point of a map without asking.
        ASSERT_NE(city, nullptr);
        ASSERT_NE(traffic, nullptr) << "the game scene has its traffic manager";
        ASSERT_FALSE(vehicles.empty());
        ASSERT_FALSE(walkers.empty());
    }

    static const CityLayout& Layout() { return city->GetLayout(); }

    static const RoadPoint* At(const RoadPointArray& map, const Vector3& position)
    {
        // Returns the first point within the tolerance, or null when the map has none there.
        for (const auto& point : map)
            if (Vector3::Distance(point->Point, position) < Tolerance)
                return point.get();
        return nullptr;
    }

    // Whether links lead from a to b straight along the segment between them, step by step closer.
    static bool Chain(const RoadPointArray& map, const Vector3& a, const Vector3& b)
    {
        const RoadPoint* at = At(map, a);
        const RoadPoint* goal = At(map, b);
        const Vector3 along = (b - a).Normalized();
        // Each step must come closer to b, so the walk cannot circle and ends at the goal or at
        // null.
        while (at && at != goal)
        {
            const RoadPoint* next = nullptr;
            for (const RoadLink& link : at->RoadLinks)
            {
                const Vector3 step = link.Link->Point - at->Point;
                // A cosine of 0.9999 allows about 0.8 degrees off the line, enough for rounding
                // but not for a link into another street.
                if (Vector3::Dot(step.Normalized(), along) > 0.9999f &&
                    Vector3::Distance(link.Link->Point, b) < Vector3::Distance(at->Point, b))
                    next = link.Link;
            }
            at = next;
        }
        // The second condition matters when b has no point: at and goal may then both be null,
        // which is no chain.
        return at == goal && goal;
    }

    // Every point reaches every other: all are reached from the first along the links, and along
    // the links taken backwards.
    static void ExpectStronglyConnected(const RoadPointArray& map)
    {
        // The links reversed: for each point, the points that lead to it.
        std::unordered_map<const RoadPoint*, std::vector<const RoadPoint*>> incoming;
        for (const auto& point : map)
            for (const RoadLink& link : point->RoadLinks)
                incoming[link.Link].push_back(point.get());
        // Two searches are enough: if the first point reaches A and B, and both reach it, then A
        // reaches B by way of the first. This avoids a search from every point.
        for (bool backwards : {false, true})
        {
            std::unordered_set<const RoadPoint*> reached{map.front().get()};
            std::vector<const RoadPoint*> open{map.front().get()};
            while (!open.empty())
            {
                const RoadPoint* at = open.back();
                open.pop_back();
                std::vector<const RoadPoint*> next;
                // Looking up a point that nothing leads to adds an empty list, so the search
                // simply stops there.
                if (backwards)
                    next = incoming[at];
                else
                    for (const RoadLink& link : at->RoadLinks)
                        next.push_back(link.Link);
                for (const RoadPoint* point : next)
                    if (reached.insert(point).second)
                        open.push_back(point);
            }
            EXPECT_EQ(reached.size(), map.size()) << (backwards ? "some point cannot reach the first"
                                                                : "the first point cannot reach them all");
        }
    }

    static bool InsideBuilding(const Vector3& p)
    {
        // Only the ground position counts; height is ignored, as in the other area checks here.
        for (const Building& building : Layout().buildings)
            if (building.footprint.Contains(p.x, p.z))
                return true;
        return false;
    }

    // The sidewalk ring around a block of buildings or the park, kerb to façade line.
    static int SidewalkBlock(const Vector3& p)
    {
        const std::vector<Block>& blocks = Layout().blocks;
        for (std::size_t b = 0; b < blocks.size(); ++b)
        {
            const GroundRect& inner = blocks[b].area;
            // A negative inset grows the block's area by the sidewalk's width, and the second test
            // takes the inside away again. With a block from 0 to 60 and a sidewalk of 4, x = -2
            // at mid-side is in the ring and x = 30 is not. The tolerance keeps points right on
            // the façade line in the ring.
            if (blocks[b].kind != BlockKind::Harbour &&
                inner.Inset(-Layout().sidewalkWidth).Contains(p.x, p.z) &&
                !inner.Inset(Tolerance).Contains(p.x, p.z))
                return static_cast<int>(b);
        }
        // No block's sidewalk holds the point, for example in the middle of a street.
        return -1;
    }

    static bool OnRoad(const Vector3& p)
    {
        for (const RoadSegment& road : Layout().roads)
            if (Layout().RoadArea(road).Contains(p.x, p.z))
                return true;
        return false;
    }

    static inline std::filesystem::path folder;
    static inline std::unique_ptr<HeadlessRunner> runner;
    // Both objects belong to the runner's scene, so these pointers are good only while the runner
    // lives.
    static inline CityBuilder* city = nullptr;
    static inline TrafficManager* traffic = nullptr;
    static inline std::string vehicleText;
    static inline std::string pedestrianText;
    static inline RoadPointArray vehicles;
    static inline RoadPointArray walkers;
};

TEST_F(CityRoadMaps, CommittedMapsAreTheConversionOfTheCity)
{
    CityRoadNodes::RoadMapTexts texts = CityRoadNodes::WriteRoadMaps(runner->GetScene(), Layout());

    // One truth value for both texts, so a failure prints the advice below and not two whole maps.
    EXPECT_TRUE(texts.vehicle == vehicleText && texts.pedestrian == pedestrianText)
        << "the city changed: run tools/RoadMapWriter and commit assets/data/*RoadMap.json";

    CityConfig other = CityConfig::Load("config/City.json");
    // The same settings with the next seed, to show that the comparison above really depends on
    // the layout.
    other.seed += 1;
    CityLayout changed = CityGenerator::Generate(other, Layout().center);
    EXPECT_NE(CityRoadNodes::WriteRoadMaps(runner->GetScene(), changed).vehicle, vehicleText)
        << "another city gives other maps, so a stale map cannot pass";
}

// Crossings slow the traffic to 50 km/h; bends and the points between nodes set no limit.
TEST_F(CityRoadMaps, EveryRoadNodeAndSidewalkNodeHasItsPoint)
{
    // Collects the points that stand on road nodes; all the remaining ones must be in-between
    // points with no limit.
    std::unordered_set<const RoadPoint*> nodePoints;
    for (const RoadNode& node : Layout().roadNodes)
    {
        const RoadPoint* point = At(vehicles, node.position);
        ASSERT_NE(point, nullptr) << node.position;
        EXPECT_EQ(point->LineCount, 2) << "the lanes of each direction";
        EXPECT_EQ(point->SpeedLimit,
                  node.segments.size() >= 3 ? CityRoadNodes::CrossingSpeedLimit : RoadPoint::NoSpeedLimit)
            << node.position;
        nodePoints.insert(point);
    }
    for (const auto& point : vehicles)
        if (!nodePoints.contains(point.get()))
        {
            EXPECT_EQ(point->SpeedLimit, RoadPoint::NoSpeedLimit) << point->Point;
        }
    for (const SidewalkNode& node : Layout().sidewalks)
    {
        const RoadPoint* point = At(walkers, node.position);
        ASSERT_NE(point, nullptr) << node.position;
        EXPECT_EQ(point->LineCount, CityRoadNodes::SidewalkLineCount);
    }
}

TEST_F(CityRoadMaps, EachStreetIsLinkedOnlyTheWaysItsLanesRun)
{
    int oneWay = 0;
    for (const RoadSegment& road : Layout().roads)
    {
        const Vector3& from = Layout().roadNodes[static_cast<std::size_t>(road.from)].position;
        const Vector3& to = Layout().roadNodes[static_cast<std::size_t>(road.to)].position;
        // Compared with the lane count and not just expected to be true, so a link against a
        // one-way street fails as surely as a missing one. A street with 2 lanes forward and 0
        // backward must give true here and false on the next line.
        EXPECT_EQ(Chain(vehicles, from, to), road.lanesForward > 0) << from << " to " << to;
        EXPECT_EQ(Chain(vehicles, to, from), road.lanesBackward > 0) << to << " to " << from;
        oneWay += road.IsOneWay() ? 1 : 0;
    }
    // Without a one-way street the loop would never test that a direction is absent.
    EXPECT_GT(oneWay, 0) << "the city has one-way streets to check";
}

TEST_F(CityRoadMaps, EveryPointReachesEveryOther)
{
    // A point with no way on, or no way in, would strand whoever follows the links.
    ExpectStronglyConnected(vehicles);
    ExpectStronglyConnected(walkers);
}

TEST_F(CityRoadMaps, NoLinkIsLongerThanTheLimit)
{
    // Holds for both maps, since both are converted with the same preprocessor.
    for (const RoadPointArray* map : {&vehicles, &walkers})
        for (const auto& point : *map)
            for (const RoadLink& link : point->RoadLinks)
                EXPECT_LE(Vector3::Distance(point->Point, link.Link->Point),
                          TrafficManager::NodesMaxDistance);
}

TEST_F(CityRoadMaps, EveryLaneLiesOnItsRoadRightOfTravel)
{
    for (const auto& point : vehicles)
        for (const RoadLink& link : point->RoadLinks)
        {
            const Vector3 travel = (link.Link->Point - point->Point).Normalized();
            // Travel along +z, (0, 0, 1), gives (1, 0, 0), so +x is on the right.
            const Vector3 right(travel.z, 0.0f, -travel.x);
            const Vector3 axis = (point->Point + link.Link->Point) * 0.5f;
            // Lines are numbered from 1, the one next to the axis.
            for (int line = 1; line <= point->LineCount; ++line)
            {
                Vector3 start;
                Vector3 end;
                traffic->CalcTargetPoint(*point, *link.Link, line, start, end);
                const Vector3 middle = (start + end) * 0.5f;
                // Three samples per lane: a lane between two good ends could still cut across a
                // corner in the middle.
                for (const Vector3& p : {start, middle, end})
                {
                    EXPECT_TRUE(OnRoad(p)) << "lane " << line << " from " << point->Point << " at " << p;
                    EXPECT_FALSE(InsideBuilding(p)) << p;
                }
                // Positive when the lane's middle lies right of the straight line between the two
                // points; on a two-way street this keeps the opposite directions apart.
                EXPECT_GT(Vector3::Dot(middle - axis, right), 0.0f)
                    << "lane " << line << " from " << point->Point;
            }
        }
}

TEST_F(CityRoadMaps, EveryWalkingLineLiesOnItsSidewalkOrItsCrossing)
{
    for (const auto& point : walkers)
        for (const RoadLink& link : point->RoadLinks)
            for (int line = 1; line <= point->LineCount; ++line)
            {
                Vector3 start;
                Vector3 end;
                traffic->CalcTargetSidewalkPoint(*point, *link.Link, line, start, end);
                const Vector3 middle = (start + end) * 0.5f;
                // The blocks of the two ends decide which rule applies to the middle: the same
                // block means a walk along its sidewalk, different blocks mean a crossing, whose
                // middle must be on a road.
                const int startBlock = SidewalkBlock(start);
                const int endBlock = SidewalkBlock(end);
                // Checked on their own because two ends off every sidewalk would both be -1 and
                // look like the same block.
                EXPECT_GE(startBlock, 0) << start;
                EXPECT_GE(endBlock, 0) << end;
                if (startBlock == endBlock)
                    EXPECT_EQ(SidewalkBlock(middle), startBlock) << "along the block from " << point->Point;
                else
                    EXPECT_TRUE(OnRoad(middle)) << "across the street from " << point->Point;
                for (const Vector3& p : {start, middle, end})
                    EXPECT_FALSE(InsideBuilding(p)) << p;
            }
}
} // namespace
