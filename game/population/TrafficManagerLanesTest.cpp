/*
 * Checks lane geometry and route choice on small road graphs built by hand in memory. LanesTest
 * supplies the graph helpers and a manager; the parameterised suites built on it compare lane ends
 * with worked coordinates, while RoutesTest repeats one move over many seeds and compares the set
 * of outcomes. On two-way roads the number of links decides what a point is: one makes a dead end,
 * two the inside of a road, three or more a crossing. Several graphs therefore carry outer points
 * whose only job is to give a middle point the right number of links.
 */
#include "game/population/TrafficManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr float Tolerance = 1e-4f;

// Road points placed by hand beside a traffic manager with the default widths (3 m lanes, 0.3 m
// walking lines).
class LanesTest : public testing::Test
{
protected:
    // Each point has its own heap allocation, so the references and link pointers handed out stay
    // valid while the array grows.
    RoadPoint& Point(float x, float z, int lines = 2)
    {
        points.push_back(std::make_unique<RoadPoint>());
        points.back()->Point = {x, 0.0f, z};
        points.back()->LineCount = lines;
        return *points.back();
    }
    static void Link(RoadPoint& from, RoadPoint& to, float spacer = 0.0f)
    {
        from.RoadLinks.push_back({&to, spacer});
    }
    static void TwoWay(RoadPoint& a, RoadPoint& b, float spacer = 0.0f)
    {
        Link(a, b, spacer);
        Link(b, a, spacer);
    }

    // A straight two-way road along +z through four points; the lanes of its middle piece.
    void StraightRoad(float spacer)
    {
        // Stored as points[0] to points[3]; tests use the piece from points[1] to points[2]. The
        // outer two give both of its ends two links, so neither is a dead end or a crossing and
        // the lane keeps its full length.
        RoadPoint& a = Point(0, -10);
        RoadPoint& b = Point(0, 0);
        RoadPoint& c = Point(0, 10);
        RoadPoint& d = Point(0, 20);
        TwoWay(a, b, spacer);
        TwoWay(b, c, spacer);
        TwoWay(c, d, spacer);
    }

    static void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
    }

    HeadlessRunner runner;
    TrafficManager& manager = runner.GetScene().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    RoadPointArray points;
};

struct OffsetCase
{
    const char* name;
    bool sidewalk;
    int line;
    float spacer;
    float offset; // to the right (+x, for travel along +z)
};

const OffsetCase OffsetCases[] = {
    {"FirstLaneHalfAWidthOut", false, 1, 0.0f, 1.5f},
    {"SecondLaneOneAndAHalfWidthsOut", false, 2, 0.0f, 4.5f},
    {"SpacerAddsToEveryLane", false, 2, 1.0f, 5.5f},
    {"FirstWalkingLine", true, 1, 0.0f, 0.15f},
    {"SecondWalkingLineWithSpacer", true, 2, 0.5f, 0.95f},
};

class StraightLanes : public LanesTest, public testing::WithParamInterface<OffsetCase>
{
};

TEST_P(StraightLanes, KeepToTheRightBySpacerAndLanes)
{
    const OffsetCase& row = GetParam();
    StraightRoad(row.spacer);
    Vector3 start;
    Vector3 end;

    if (row.sidewalk)
        manager.CalcTargetSidewalkPoint(*points[1], *points[2], row.line, start, end);
    else
        manager.CalcTargetPoint(*points[1], *points[2], row.line, start, end);

    // Only vehicle lanes are raised above the axis points; walking lines stay at the points' own
    // height.
    const float lift = row.sidewalk ? 0.0f : TrafficManager::LinePointUpShift;
    ExpectNear(start, {row.offset, lift, 0.0f}, "start");
    ExpectNear(end, {row.offset, lift, 10.0f}, "end");
}

INSTANTIATE_TEST_SUITE_P(Offsets, StraightLanes, testing::ValuesIn(OffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanesTest, TravelTheOtherWayKeepsToTheOtherSide)
{
    StraightRoad(0.0f);
    Vector3 start;
    Vector3 end;

    manager.CalcTargetPoint(*points[2], *points[1], 1, start, end);

    // Travel is along -z here, so the right-hand side is -x and start belongs to the point at z =
    // 10.
    ExpectNear(start, {-1.5f, 0.5f, 10.0f}, "start");
    ExpectNear(end, {-1.5f, 0.5f, 0.0f}, "end");
}

// North, then east at the corner: the lane offset (not the spacer) grows by the corner's factor,
// along the bisector, so the lanes of both streets meet.
TEST_F(LanesTest, RightAngleCornerWidensTheLaneOffsetByRootTwo)
{
    RoadPoint& south = Point(0, -10);
    RoadPoint& corner = Point(0, 0);
    RoadPoint& east = Point(10, 0);
    TwoWay(south, corner, 1.0f);
    TwoWay(corner, east, 1.0f);
    float radius = 0.0f;
    Vector3 start;
    Vector3 end;

    // The normal points left of travel, towards (-1, 0, 1), so the lane lies the opposite way, on
    // the outside of this right turn.
    Vector3 normal = TrafficManager::LineNormal(corner, south, radius);
    manager.CalcTargetPoint(south, corner, 1, start, end);

    EXPECT_NEAR(radius, std::sqrt(2.0f), Tolerance);
    ExpectNear(normal, Vector3(-1.0f, 0.0f, 1.0f).Normalized(), "normal");
    // Only the 1.5 m lane part is scaled: 1.5 * 1.414 + 1 is about 3.12 m along the diagonal,
    // which puts the lane's end near x = 2.21, z = -2.21.
    const float offset = 1.5f * std::sqrt(2.0f) + 1.0f;
    ExpectNear(end, Vector3(0.0f, 0.5f, 0.0f) + Vector3(1.0f, 0.0f, -1.0f).Normalized() * offset, "end");
}

// Both links of a point inside a road lead back the way the lane came: no bisector exists, and the
// lane must still keep off the axis.
TEST_F(LanesTest, DegenerateCornerUsesThePlainNormal)
{
    // The point at z = 0 links to z = -10 and z = -20, both straight back along -z, while the lane
    // arrives along +z. It has the two links of a point inside a road but no way onward to bend
    // towards.
    RoadPoint& from = Point(0, -10);
    RoadPoint& folded = Point(0, 0);
    RoadPoint& behind = Point(0, -20);
    Link(from, folded);
    Link(folded, from);
    Link(folded, behind);
    float radius = 0.0f;
    Vector3 start;
    Vector3 end;

    TrafficManager::LineNormal(folded, from, radius);
    manager.CalcTargetPoint(from, folded, 1, start, end);

    // Falls back to the factor of a straight road, which leaves the first lane at its usual 1.5 m.
    EXPECT_EQ(radius, 1.0f);
    ExpectNear(end, {1.5f, 0.5f, 0.0f}, "end");
}

struct CrossingCase
{
    const char* name;
    bool sidewalk;
    // With the default widths 12 m is four vehicle lanes and 0.6 m is two walking lines, so the
    // two movers do not share one multiple of their line width.
    float shortBy;
};

class CrossingLanes : public LanesTest, public testing::WithParamInterface<CrossingCase>
{
};

TEST_P(CrossingLanes, EndShortOfAFourWayCrossing)
{
    RoadPoint& centre = Point(0, 0);
    // The arms are 60 m long, so a 12 m pull-back still leaves 48 m of lane. South keeps its one
    // link to the centre and so is a dead end.
    RoadPoint& south = Point(0, -60);
    for (RoadPoint* arm : {&south, &Point(0, 60), &Point(60, 0), &Point(-60, 0)})
        TwoWay(centre, *arm);
    Vector3 start;
    Vector3 end;

    if (GetParam().sidewalk)
        manager.CalcTargetSidewalkPoint(south, centre, 1, start, end);
    else
        manager.CalcTargetPoint(south, centre, 1, start, end);

    EXPECT_NEAR(end.z, -GetParam().shortBy, Tolerance);
    EXPECT_NEAR(start.z, -60.0f, Tolerance) << "a dead end pulls nothing back";

    // Uses the vehicle lane in the walkers' row too, which is why 12 is expected here whatever the
    // parameter says.
    manager.CalcTargetPoint(centre, south, 1, start, end);
    EXPECT_NEAR(start.z, -12.0f, Tolerance) << "leaving the crossing starts short of it as well";
}

INSTANTIATE_TEST_SUITE_P(Movers, CrossingLanes,
                         testing::Values(CrossingCase{"Vehicles", false, 12.0f},
                                         CrossingCase{"Walkers", true, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpacerCase
{
    const char* name;
    bool there;
    bool back;
    // The link there carries 2 and the link back 4, so 3 can only be their mean, and a result of 2
    // or 4 tells which single link was read.
    float spacer;
};

const SpacerCase SpacerCases[] = {
    {"BothWaysTakeTheMean", true, true, 3.0f},
    {"OnlyThereTakesItsOwn", true, false, 2.0f},
    {"OnlyBackTakesItsOwn", false, true, 4.0f},
    {"UnlinkedHasNone", false, false, 0.0f},
};

class SegmentSpacer : public LanesTest, public testing::WithParamInterface<SpacerCase>
{
};

TEST_P(SegmentSpacer, ComesFromTheLinksBetweenTheEnds)
{
    RoadPoint& a = Point(0, 0);
    RoadPoint& b = Point(0, 10);
    if (GetParam().there)
        Link(a, b, 2.0f);
    if (GetParam().back)
        Link(b, a, 4.0f);

    EXPECT_EQ(TrafficManager::CalculateSpacerLineWidth(a, b), GetParam().spacer);
}

INSTANTIATE_TEST_SUITE_P(Links, SegmentSpacer, testing::ValuesIn(SpacerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Routes draw from a seeded source; each rule is checked over many seeds, so a rule that holds only
// for some draws fails.
class RoutesTest : public LanesTest
{
protected:
    struct Move
    {
        RoadPoint* from;
        RoadPoint* to;
        int line;
    };

    // Makes one independent move per seed. GetNextRoute changes its arguments in place, so every
    // seed starts from a fresh copy of the same segment and line instead of continuing the
    // previous move.
    std::vector<Move> MovesOverSeeds(RoadPoint& from, RoadPoint& to, int line)
    {
        std::vector<Move> moves;
        for (std::uint32_t seed = 1; seed <= Seeds; ++seed)
        {
            Random random(seed);
            manager.SetRandom(random);
            Move move{&from, &to, line};
            manager.GetNextRoute(move.from, move.to, move.line);
            moves.push_back(move);
        }
        // The manager keeps only a pointer to its source, and each seeded one dies with its loop
        // pass. Without this reset the next random choice would read a destroyed object.
        manager.SetRandom(Random::Global());
        return moves;
    }

    // Collapses the moves to the distinct lines drawn. Comparing the whole set checks two things
    // at once: no line outside it was drawn, and each line in it came up at least once.
    static std::set<int> Lines(const std::vector<Move>& moves)
    {
        std::set<int> lines;
        for (const Move& move : moves)
            lines.insert(move.line);
        return lines;
    }

    static constexpr std::uint32_t Seeds = 64;
};

TEST_F(RoutesTest, DeadEndTurnsBackAndDrawsALane)
{
    RoadPoint& road = Point(0, 0, 3);
    // Its only link leads back to road, which makes it a dead end; with three lines at both points
    // the new lane may be 1, 2 or 3.
    RoadPoint& end = Point(0, 10, 3);
    TwoWay(road, end);

    for (const Move& move : MovesOverSeeds(road, end, 1))
    {
        EXPECT_EQ(move.from, &end);
        EXPECT_EQ(move.to, &road);
    }
    EXPECT_EQ(Lines(MovesOverSeeds(road, end, 1)), (std::set<int>{1, 2, 3}));
}

TEST_F(RoutesTest, NothingElseTurnsBack)
{
    RoadPoint& from = Point(0, -10);
    RoadPoint& inside = Point(0, 0);
    RoadPoint& crossing = Point(0, 10);
    TwoWay(from, inside);
    TwoWay(inside, crossing);
    // Together with the link to inside these arms give the crossing four links, three of them
    // leading onward.
    for (RoadPoint* arm : {&Point(0, 20), &Point(10, 10), &Point(-10, 10)})
        TwoWay(crossing, *arm);

    for (const Move& move : MovesOverSeeds(from, inside, 1))
        EXPECT_EQ(move.to, &crossing) << "inside a road a mover goes on";
    std::set<RoadPoint*> onward;
    for (const Move& move : MovesOverSeeds(inside, crossing, 1))
    {
        EXPECT_NE(move.to, &inside) << "a crossing never sends it back";
        onward.insert(move.to);
    }
    EXPECT_EQ(onward.size(), 3u) << "every other way out is taken by some draw";
}

TEST_F(RoutesTest, WideningRoadDrawsALane)
{
    RoadPoint& from = Point(0, -10, 1);
    RoadPoint& inside = Point(0, 0, 1);
    RoadPoint& wider = Point(0, 10, 2);
    TwoWay(from, inside);
    TwoWay(inside, wider);
    TwoWay(wider, Point(0, 20, 2));

    EXPECT_EQ(Lines(MovesOverSeeds(from, inside, 1)), (std::set<int>{1, 2}));
}

struct KeptLaneCase
{
    const char* name;
    int fromLines;
    int toLines;
    int line;
    int expected;
    // Defaults to two-way, so only the one-way row has to name it.
    bool oneWay = false;
};

class RoutesKeepTheLane : public RoutesTest, public testing::WithParamInterface<KeptLaneCase>
{
};

TEST_P(RoutesKeepTheLane, InsideARoadThatDoesNotWiden)
{
    RoadPoint& from = Point(0, -10, GetParam().fromLines);
    RoadPoint& inside = Point(0, 0, GetParam().fromLines);
    RoadPoint& next = Point(0, 10, GetParam().toLines);
    RoadPoint& beyond = Point(0, 20, GetParam().toLines);
    // A call through a function pointer cannot use default arguments, so the spacer is passed
    // explicitly below.
    const auto link = GetParam().oneWay ? &Link : &TwoWay;
    link(from, inside, 0.0f);
    // On the one-way road inside has just this one link, as many as a dead end has. The link leads
    // onward, though, so the mover must keep its lane rather than draw a new one.
    link(inside, next, 0.0f);
    link(next, beyond, 0.0f);

    // A set of one line over all seeds shows that the lane is kept and not redrawn; a single draw
    // could match by luck.
    EXPECT_EQ(Lines(MovesOverSeeds(from, inside, GetParam().line)), std::set<int>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Lanes, RoutesKeepTheLane,
                         testing::Values(KeptLaneCase{"SameWidthKeepsIt", 2, 2, 2, 2},
                                         KeptLaneCase{"NarrowingClampsIt", 3, 1, 3, 1},
                                         KeptLaneCase{"OneWayKeepsIt", 2, 2, 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutesTest, StartHeadsAlongTheOnlyLinkOrAnyOfSeveral)
{
    RoadPoint& end = Point(0, 0);
    // Despite its name it has two links here, one to each neighbour, and a start may head along
    // either since there is no previous point to avoid.
    RoadPoint& crossing = Point(0, 10);
    TwoWay(end, crossing);
    TwoWay(crossing, Point(10, 10));
    std::set<RoadPoint*> heads;
    for (std::uint32_t seed = 1; seed <= 32; ++seed)
    {
        Random random(seed);
        manager.SetRandom(random);
        EXPECT_EQ(manager.BestDestinationPoint(end), &crossing);
        heads.insert(manager.BestDestinationPoint(crossing));
    }
    // The last seeded source is already gone, so the manager must be pointed back at a living one
    // before anything else draws.
    manager.SetRandom(Random::Global());
    EXPECT_EQ(heads.size(), 2u);
    // A point without links has nowhere to head, and the answer is null rather than the point
    // itself.
    EXPECT_EQ(manager.BestDestinationPoint(Point(50, 50)), nullptr);
}
} // namespace
