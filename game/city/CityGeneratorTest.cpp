/*
 * Generates cities from a default CityConfig that differs only in its seed, centred on the origin,
 * and checks the returned CityLayout as plain data. The tests cover repeatability through
 * Checksum, connectivity of the road and pavement graphs through a breadth-first walk, building
 * placement, variety and the named markers. Each test makes its own city, so they share no state
 * and can run in any order.
 */
#include "game/city/CityGenerator.h"

#include <gtest/gtest.h>

#include <queue>
#include <string>
#include <vector>

namespace
{
CityLayout ShippedCity(int seed = 1)
{
    CityConfig config;
    config.seed = seed;
    return CityGenerator::Generate(config, Vector3(0.0f, 0.0f, 0.0f));
}

// How many nodes a walk from the first node reaches over the given links.
template <typename LinksOf> size_t Reachable(size_t count, LinksOf linksOf)
{
    std::vector<bool> seen(count, false);
    std::queue<size_t> open;
    open.push(0);
    // Needs count to be at least 1, since node 0 is marked before anything is looked up.
    seen[0] = true;
    size_t reached = 1;
    while (!open.empty())
    {
        size_t node = open.front();
        open.pop();
        for (size_t next : linksOf(node))
            if (!seen[next])
            {
                // Marked when queued rather than when taken out, so a node linked from two others
                // is queued and counted once.
                seen[next] = true;
                ++reached;
                open.push(next);
            }
    }
    return reached;
}
} // namespace

TEST(CityGeneratorTest, SameSeedSameCityOtherSeedOtherCity)
{
    EXPECT_EQ(ShippedCity(7).Checksum(), ShippedCity(7).Checksum());
    EXPECT_NE(ShippedCity(7).Checksum(), ShippedCity(8).Checksum());
}

TEST(CityGeneratorTest, EveryRoadNodeAndSidewalkCornerIsReachable)
{
    CityLayout city = ShippedCity();
    ASSERT_FALSE(city.roadNodes.empty());
    size_t roads = Reachable(city.roadNodes.size(), [&](size_t n) {
        std::vector<size_t> next;
        for (int s : city.roadNodes[n].segments)
        {
            const RoadSegment& road = city.roads[static_cast<size_t>(s)];
            // Picks the far end whichever way the road is stored: with from 3 and to 7, node 7
            // gives 3 and node 3 gives 7. Lanes are ignored, so a one-way street is walked both
            // ways here.
            next.push_back(static_cast<size_t>(road.from == static_cast<int>(n) ? road.to : road.from));
        }
        return next;
    });
    EXPECT_EQ(roads, city.roadNodes.size());

    // Links are followed only in the direction they are stored, so a corner that no reached corner
    // lists counts as unreached.
    size_t walks = Reachable(city.sidewalks.size(), [&](size_t n) {
        return std::vector<size_t>(city.sidewalks[n].links.begin(), city.sidewalks[n].links.end());
    });
    EXPECT_EQ(walks, city.sidewalks.size());
}

TEST(CityGeneratorTest, BuildingsStayOffRoadsAndInsideTheirBlocks)
{
    CityLayout city = ShippedCity();
    // With too few buildings the loop below would check little or nothing and still pass.
    ASSERT_GT(city.buildings.size(), 200u);
    for (const Building& building : city.buildings)
    {
        const GroundRect& block = city.blocks[static_cast<size_t>(building.block)].area;
        EXPECT_GE(building.footprint.minX, block.minX);
        EXPECT_LE(building.footprint.maxX, block.maxX);
        EXPECT_GE(building.footprint.minZ, block.minZ);
        EXPECT_LE(building.footprint.maxZ, block.maxZ);
        EXPECT_FALSE(building.footprint.Overlaps(city.water));
        // Overlaps compares strictly, so a wall exactly on the kerb line passes. The assert ends
        // the test at the first collision instead of reporting one for every road.
        for (const RoadSegment& road : city.roads)
            ASSERT_FALSE(building.footprint.Overlaps(city.RoadArea(road)))
                << "building at " << building.footprint.CenterX() << ", " << building.footprint.CenterZ();
    }
}

TEST(CityGeneratorTest, HasTheVarietyADriverAndAClimberNeed)
{
    CityLayout city = ShippedCity();
    int oneWay = 0;
    int ring = 0;
    for (const RoadSegment& road : city.roads)
    {
        oneWay += road.IsOneWay() ? 1 : 0;
        ring += road.ring ? 1 : 0;
    }
    EXPECT_GT(oneWay, 0);
    EXPECT_GT(ring, 0);
    float lowest = 1e9f;
    float highest = 0.0f;
    int rescued = 0;
    for (const Building& building : city.buildings)
    {
        lowest = std::min(lowest, building.height);
        highest = std::max(highest, building.height);
        rescued += building.hasRescueVolume ? 1 : 0;
    }
    EXPECT_LE(lowest, 10.0f);
    EXPECT_GE(highest, 60.0f);
    EXPECT_LE(highest, 120.0f);
    EXPECT_GT(rescued, 0);
    EXPECT_GT(city.water.Width(), 0.0f);
}

TEST(CityGeneratorTest, NamedPlacesExistInsideTheCity)
{
    CityLayout city = ShippedCity();
    const char* names[] = {"PlayerStart", "HospitalRessurectPoint", "PoliceRessurectPoint", "Port1", "Port2",
                           "Port3"};
    for (const char* name : names)
    {
        const Marker* marker = city.FindMarker(name);
        ASSERT_NE(marker, nullptr) << name;
        // The plain coordinate is the distance from the centre only because ShippedCity centres on
        // the origin.
        EXPECT_LT(std::abs(marker->position.x), city.size * 0.5f) << name;
        EXPECT_LT(std::abs(marker->position.z), city.size * 0.5f) << name;
    }
    // The markers are dereferenced unchecked: a missing port has already ended the test at the
    // ASSERT_NE above.
    for (int port = 1; port <= 3; ++port)
        EXPECT_TRUE(city.water.Contains(city.FindMarker("Port" + std::to_string(port))->position.x,
                                        city.FindMarker("Port" + std::to_string(port))->position.z));
}
