/*
 * Runs the search on small hand-built graphs and checks both the routes and the labels it writes
 * into the points. The cases cover one-way and zero-length links, an unreachable goal, repeated
 * queries, the length limit and missing ends. A finder's qwest flag selects the fields it writes,
 * so each test reads the matching ones.
 */
#include "game/ui/AlgorithmDijkstra.h"

#include "engine/core/Log.h"
#include "game/ui/GPSTestKit.h"

#include <limits>

// Counts the labellings, which a cached query must not start.
class CountingDijkstra : public AlgorithmDijkstra
{
public:
    int searches = 0;

protected:
    bool Algorithm(RoadPoint* start, RoadPoint* goal) override
    {
        // Goes up with each call of Algorithm, even when the goal is unchanged and
        // RecalculateLabels returns at once.
        ++searches;
        return AlgorithmDijkstra::Algorithm(start, goal);
    }
};

using AlgorithmDijkstraTest = GPSGraphFixture;

// A square block, 100 m a side, with a one-way street from b back to a: the way from a to b must
// go round the block, and the labels grow from the goal along the links that lead into it.
TEST_F(AlgorithmDijkstraTest, OneWayStreetIsDrivenOnlyInItsDirection)
{
    RoadPoint& a = Add(0, 0);
    RoadPoint& b = Add(100, 0);
    RoadPoint& c = Add(0, 100);
    RoadPoint& d = Add(100, 100);
    OneWay(b, a);
    TwoWay(a, c);
    TwoWay(c, d);
    TwoWay(d, b);
    // Both finders work on the same points, each writing its own pair of fields.
    for (bool qwest : {true, false})
    {
        CountingDijkstra finder;
        finder.Init(points, qwest);
        const auto* way = finder.GetPath(&a, &b);
        ASSERT_NE(way, nullptr);
        EXPECT_EQ(*way, (std::vector<RoadPoint*>{&a, &c, &d, &b}));
        ExpectDrivable(*way);
        // Three sides of 100 m: a to c, c to d, d to b.
        EXPECT_FLOAT_EQ(qwest ? a.DijkstraDistQwest : a.DijkstraDistUser, 300.0f);
        EXPECT_EQ(qwest ? a.NextPointToQwest : a.NextPointToUserpoint, &c);

        // The new goal relabels the graph. The street makes b's label 100, against 300 round the
        // block.
        way = finder.GetPath(&b, &a);
        ASSERT_NE(way, nullptr);
        EXPECT_EQ(*way, (std::vector<RoadPoint*>{&b, &a})) << "with the street, the short way";
    }
}

TEST_F(AlgorithmDijkstraTest, ZeroLengthLinkStillPointsTowardTheGoal)
{
    RoadPoint& goal = Add(0, 0);
    RoadPoint& twin = Add(0, 0);
    TwoWay(goal, twin);
    AlgorithmDijkstra finder;
    finder.Init(points, false);
    finder.RecalculateLabels(&goal);
    EXPECT_EQ(goal.DijkstraDistUser, 0.0f);
    // The link adds 0 to the goal's label of 0, which makes a tie, so the twin gets 0 + 0.0001.
    // Going back, the goal would get 0.0002, which is not below its 0, so its next point stays
    // null.
    EXPECT_FLOAT_EQ(twin.DijkstraDistUser, AlgorithmDijkstra::MinDifference);
    EXPECT_EQ(twin.NextPointToUserpoint, &goal);
    EXPECT_EQ(goal.NextPointToUserpoint, nullptr);
}

TEST_F(AlgorithmDijkstraTest, UnreachableGoalGivesNoRouteQuietlyAndIsCached)
{
    RoadPoint& start = Add(0, 0);
    RoadPoint& goal = Add(100, 0);
    // The only link leads out of the goal. Nothing leads into it, so the search ends at the goal
    // and the start keeps infinity.
    OneWay(goal, start);
    CountingDijkstra finder;
    finder.Init(points, true);
    LogCapture log;
    EXPECT_EQ(finder.GetPath(&start, &goal), nullptr);
    EXPECT_EQ(start.DijkstraDistQwest, std::numeric_limits<float>::infinity());
    EXPECT_EQ(finder.GetPath(&start, &goal), nullptr);
    // A query without a result counts as answered too: the second one does not reach Algorithm.
    EXPECT_EQ(finder.searches, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AlgorithmDijkstraTest, RepeatedPairIsCachedAndANewStartOnlyWalksTheChain)
{
    RoadPoint& a = Add(0, 0);
    RoadPoint& b = Add(50, 0);
    RoadPoint& goal = Add(100, 0);
    TwoWay(a, b);
    TwoWay(b, goal);
    CountingDijkstra finder;
    finder.Init(points, false);
    const auto* first = finder.GetPath(&a, &goal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(finder.GetPath(&a, &goal), first);
    EXPECT_EQ(finder.searches, 1);

    a.DijkstraDistUser = 42.0f; // a relabelling would overwrite it
    // The search from a has already labelled b, so the route is read from b's next point without
    // relabelling.
    const auto* second = finder.GetPath(&b, &goal);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, (std::vector<RoadPoint*>{&b, &goal}));
    EXPECT_EQ(a.DijkstraDistUser, 42.0f);
}

TEST_F(AlgorithmDijkstraTest, ChainLongerThanThousandPointsIsRefusedAsACycle)
{
    struct Case
    {
        int points;
        bool found;
    };
    // With 1001 points, 1000 are pushed and the walk then stands on the goal. With 1002, it stands
    // one point short of the goal when the limit strikes.
    for (Case c : {Case{1001, true}, Case{1002, false}})
    {
        points.clear();
        owned.clear();
        for (int i = 0; i < c.points; ++i)
        {
            RoadPoint& point = Add(static_cast<float>(i), 0);
            // Links run forward only, so the chain is the only way and passes through every point.
            if (i > 0)
                OneWay(*points[i - 1], point);
        }
        AlgorithmDijkstra finder;
        finder.Init(points, true);
        LogCapture log;
        const auto* way = finder.GetPath(points.front(), points.back());
        EXPECT_EQ(way != nullptr, c.found) << c.points;
        if (way)
        {
            EXPECT_EQ(static_cast<int>(way->size()), c.points);
        }
        EXPECT_EQ(log.Contains(LogLevel::Error, "Endless cycle!"), !c.found);
    }
}

TEST_F(AlgorithmDijkstraTest, MissingEndsAreLogged)
{
    RoadPoint& a = Add(0, 0);
    AlgorithmDijkstra finder;
    finder.Init(points, true);
    LogCapture log;
    EXPECT_EQ(finder.GetPath(nullptr, &a), nullptr);
    EXPECT_EQ(finder.GetPath(&a, nullptr), nullptr);
    // One error for each of the two queries.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("null Node"));
    a.DijkstraDistQwest = 7.0f;
    finder.RecalculateLabels(nullptr);
    EXPECT_TRUE(log.Contains("null goal"));
    // The null goal is refused before the labels are reset, so the old value survives.
    EXPECT_EQ(a.DijkstraDistQwest, 7.0f);
}
