#include "game/ui/GPSCalculator.h"

#include "engine/core/Log.h"
#include "game/ui/AlgorithmDijkstra.h"
#include "game/ui/GPSTestKit.h"

using GPSCalculatorTest = GPSGraphFixture;

TEST_F(GPSCalculatorTest, RingSearchTakesTheFirstRingWithAPointAndItsRowsWrapAtTheSides)
{
    // Target in column 0, row 5. Its first ring's low row runs from column -1, which is the last
    // cell of row 3: a point there is found before the nearer one two rings out.
    RoadPoint& wrapped = Add(InSector(9, 3).x, InSector(9, 3).z);
    Add(InSector(2, 5).x, InSector(2, 5).z);
    GPSCalculator::Init(points);
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors(InSector(0, 5)), &wrapped);
}

TEST_F(GPSCalculatorTest, RingSearchFromOutsideTheGridStartsAtColumnMinusOneOfRowZero)
{
    // Outside the low-x edge the sector is -1: column -1, row 0. Its first ring's top row (row 1,
    // columns -2 .. 0) names the last two cells of row 0 and the first of row 1.
    RoadPoint& corner = Add(InSector(9, 0).x, InSector(9, 0).z);
    GPSCalculator::Init(points);
    LogCapture log;
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors(Vector3(-900, 0, 300)), &corner);
    EXPECT_TRUE(log.Contains("Out of sector net"));
}

TEST_F(GPSCalculatorTest, EqualPointsInARingGoToTheSectorListedFirstAndNoneWithoutPoints)
{
    // Around (5, 5): the low row is listed before the high row.
    Vector3 centre = InSector(5, 5);
    RoadPoint& high = Add(centre.x, centre.z + 100);
    RoadPoint& low = Add(centre.x, centre.z - 100);
    GPSCalculator::Init(points);
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors(centre), &low);
    (void)high;

    points.clear();
    GPSCalculator::Init(points);
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors(centre), nullptr) << "an empty map covers the grid and ends";
}

TEST_F(GPSCalculatorTest, RadiusSearchReturnsTheWholeCoveredBlockWithoutADistanceTest)
{
    Vector3 centre = InSector(5, 5);
    RoadPoint& farCorner = Add(centre.x + 99, centre.z + 99); // in (6, 6), 140 m off
    RoadPoint& outside = Add(centre.x + 200, centre.z);        // (7, 5): not reached
    GPSCalculator::Init(points);
    std::vector<RoadPoint*> nodes = GPSCalculator::GetNodesInRadiusBySectors(centre + Vector3(30, 0, 30), 50);
    EXPECT_EQ(nodes, std::vector<RoadPoint*>{&farCorner});
    EXPECT_EQ(GPSCalculator::GetNodesInRadiusByArrayTraversal(centre + Vector3(30, 0, 30), 50).size(), 0u);
    (void)outside;
}

TEST_F(GPSCalculatorTest, SnappingTakesTheNearerEndOfTheNearestRoad)
{
    RoadPoint& a = Add(0, 0);
    RoadPoint& b = Add(40, 0);
    RoadPoint& c = Add(0, 45);
    TwoWay(a, b);
    TwoWay(a, c);
    GPSCalculator::Init(points);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads(Vector3(30, 0, 5)), &b);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads(Vector3(10, 0, 3)), &a);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads(Vector3(2, 0, 30)), &c) << "the other road is nearer";
}

TEST_F(GPSCalculatorTest, SimpleRouteOfOnePointIsThreeCopies)
{
    RoadPoint& only = Add(10, 10);
    GPSCalculator::Init(points);
    AlgorithmDijkstra finder;
    finder.Init(points, true);
    GPSCalculator::Positions route;
    GPSCalculator::CalculateSimplePath(Vector3(0, 0, 0), Vector3(20, 0, 20), route, finder);
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, (std::vector<Vector3>(3, only.Point)));
}

// A straight street a - b - c - d along x, two-way.
class GPSAdvancedRouteTest : public GPSGraphFixture
{
protected:
    void SetUp() override
    {
        TwoWay(a, b);
        TwoWay(b, c);
        TwoWay(c, d);
        GPSCalculator::Init(points);
        finder.Init(points, false);
    }

    GPSCalculator::Positions Route(const Vector3& hero, const Vector3& target)
    {
        GPSCalculator::Positions route;
        GPSCalculator::CalculateAdvancedPath(hero, target, route, finder);
        return route;
    }

    RoadPoint& a = Add(0, 0);
    RoadPoint& b = Add(40, 0);
    RoadPoint& c = Add(80, 0);
    RoadPoint& d = Add(120, 0);
    AlgorithmDijkstra finder;
};

TEST_F(GPSAdvancedRouteTest, EndsMoveOntoTheRoadAndReplaceASnappedPointTheRouteRunsThrough)
{
    // Hero beside the street near b, past it toward a; target beside it near c, past it toward d.
    auto route = Route(Vector3(35, 0, 4), Vector3(85, 0, -4));
    ASSERT_TRUE(route);
    // Target end first: the target's foot, then c and b, both kept because the route's steps do not
    // run along the target's road c - d or the hero's road a - b, then the hero's foot.
    EXPECT_EQ(*route, (std::vector<Vector3>{Vector3(85, 0, 0), c.Point, b.Point, Vector3(35, 0, 0)}));

    // Hero between b and c, nearer b: its road runs b - c, the route's first step, so b goes.
    route = Route(Vector3(45, 0, 4), Vector3(115, 0, 4));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->size(), 5u);
    EXPECT_EQ((*route)[3], Vector3(45, 0, 0));
    EXPECT_EQ((*route)[4], Vector3(45, 0, 0));
    EXPECT_EQ((*route)[1], Vector3(115, 0, 0)) << "the target's road c - d is the last step";
}

TEST_F(GPSAdvancedRouteTest, HeroAndTargetOnOneRoadGiveTargetTwiceThenHeroTwice)
{
    auto route = Route(Vector3(46, 0, 3), Vector3(74, 0, -3));
    ASSERT_TRUE(route);
    Vector3 target(74, 0, 0);
    Vector3 hero(46, 0, 0);
    EXPECT_EQ(*route, (std::vector<Vector3>{target, target, hero, hero}));
}

TEST_F(GPSCalculatorTest, BrokenLinkIsReportedOnceAndSkipped)
{
    RoadPoint& a = Add(0, 0);
    RoadPoint& b = Add(40, 0);
    TwoWay(a, b);
    a.RoadLinks.push_back({nullptr, 0.0f});
    b.RoadLinks.push_back({nullptr, 0.0f});
    LogCapture log;
    GPSCalculator::Init(points);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    AlgorithmDijkstra finder;
    finder.Init(points, true);
    GPSCalculator::Positions route;
    GPSCalculator::CalculateAdvancedPath(Vector3(2, 0, 1), Vector3(38, 0, 1), route, finder);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->size(), 4u);
}
