#include "engine/navigation/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A 24 m square of ground with its top at y = 0.
NavMeshBuildSource Ground()
{
    return NavMeshBuildSource::Box({0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f}, NavMeshAreas::Walkable);
}

// A 2 m high wall along x at z = 0, from x0 to x1.
NavMeshBuildSource Wall(float x0, float x1)
{
    return NavMeshBuildSource::Box({(x0 + x1) * 0.5f, 1.0f, 0.0f}, {x1 - x0, 2.0f, 1.0f},
                                   NavMeshAreas::NotWalkable);
}

NavMeshBuildSettings SmallTiles()
{
    NavMeshBuildSettings settings;
    settings.tileSize = 16; // 4 m tiles: the walls cross several, as in the city
    return settings;
}

float PathLength(const NavMeshPath& path)
{
    float length = 0.0f;
    for (size_t i = 1; i < path.GetCorners().size(); ++i)
        length += Vector3::Distance(path.GetCorners()[i - 1], path.GetCorners()[i]);
    return length;
}

// Whether any leg of the path crosses the line z = 0 between x0 and x1 (where a wall stands).
bool CrossesWallLine(const NavMeshPath& path, float x0, float x1)
{
    const std::vector<Vector3>& corners = path.GetCorners();
    for (size_t i = 1; i < corners.size(); ++i)
    {
        Vector3 a = corners[i - 1];
        Vector3 b = corners[i];
        if ((a.z < 0.0f) == (b.z < 0.0f))
            continue;
        float x = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
        if (x > x0 && x < x1)
            return true;
    }
    return false;
}

const Vector3 South(0.0f, 0.0f, -6.0f);
const Vector3 North(0.0f, 0.0f, 6.0f);

struct BakeCase
{
    const char* name;
    int tileSize;
};

// The same layout through both bakes: the tile cache's (many tiles, layers) and the single tile's.
const BakeCase BakeCases[] = {{"SingleTile", 0}, {"SmallTiles", 16}, {"LargeTiles", 64}};

class WallBake : public testing::TestWithParam<BakeCase>
{
protected:
    void SetUp() override
    {
        NavMeshBuildSettings settings;
        settings.tileSize = GetParam().tileSize;
        ASSERT_TRUE(world.Bake({Ground(), Wall(-6.0f, 6.0f)}, settings));
    }

    NavMeshWorld world;
};

TEST_P(WallBake, PathGoesAroundTheWallAndKeepsTheAgentRadiusClear)
{
    NavMeshPath path;

    ASSERT_TRUE(world.CalculatePath(South, North, NavMeshAreas::AllAreas, path));

    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.GetCorners().size(), 3u);
    EXPECT_LT(Vector3::Distance(path.GetCorners().front(), South), 0.3f);
    EXPECT_LT(Vector3::Distance(path.GetCorners().back(), North), 0.3f);
    EXPECT_FALSE(CrossesWallLine(path, -6.4f, 6.4f)); // the wall's end plus most of the radius
    EXPECT_GT(PathLength(path), 2.0f * std::sqrt(36.0f + 36.0f) - 0.5f); // out to the wall's end and back
    EXPECT_LT(PathLength(path), 2.0f * std::sqrt(7.0f * 7.0f + 25.0f) + 2.5f); // around a 1 m thick end
}

TEST_P(WallBake, SamplePositionFindsTheGroundBesideTheWall)
{
    NavMeshHit hit;

    ASSERT_TRUE(world.SamplePosition({0.0f, 1.0f, 0.0f}, hit, 2.0f, NavMeshAreas::AllAreas));

    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_GE(std::fabs(hit.position.z), 0.5f + 0.5f - 0.3f); // half the wall and the radius, less a cell
    EXPECT_NEAR(hit.distance, Vector3::Distance({0.0f, 1.0f, 0.0f}, hit.position), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Walkable);
}

INSTANTIATE_TEST_SUITE_P(Bakes, WallBake, testing::ValuesIn(BakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SampleCase
{
    const char* name;
    Vector3 point;
    float maxDistance;
    int areaMask;
    bool found;
};

const SampleCase SampleCases[] = {
    {"JustAboveTheGround", {3.0f, 0.3f, 3.0f}, 1.0f, NavMeshAreas::AllAreas, true},
    {"TooHighForTheDistance", {3.0f, 5.0f, 3.0f}, 2.0f, NavMeshAreas::AllAreas, false},
    // The search box reaches 2 m in each axis; the corner of it is further than 2 m away.
    {"InTheBoxCornerButOutsideTheSphere", {3.0f, 1.9f, 13.5f}, 2.0f, NavMeshAreas::AllAreas, false},
    {"PastTheEdgeWithinReach", {3.0f, 0.0f, 12.5f}, 2.0f, NavMeshAreas::AllAreas, true},
    {"MaskWithoutTheGroundArea", {3.0f, 0.3f, 3.0f}, 1.0f, 1 << NavMeshAreas::Water, false},
    {"ZeroDistance", {3.0f, 0.0f, 3.0f}, 0.0f, NavMeshAreas::AllAreas, false},
    {"NaNDistance", {3.0f, 0.0f, 3.0f}, std::nanf(""), NavMeshAreas::AllAreas, false},
};

class SamplePosition : public testing::TestWithParam<SampleCase>
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(world->Bake({Ground()}, SmallTiles())); }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }

    static NavMeshWorld* world;
};

NavMeshWorld* SamplePosition::world = new NavMeshWorld();

TEST_P(SamplePosition, FindsAPointOnlyWithinTheDistanceAndTheMask)
{
    NavMeshHit hit;

    bool found = world->SamplePosition(GetParam().point, hit, GetParam().maxDistance, GetParam().areaMask);

    EXPECT_EQ(found, GetParam().found);
    EXPECT_EQ(hit.hit, GetParam().found);
    if (found)
    {
        EXPECT_LE(hit.distance, GetParam().maxDistance);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, SamplePosition, testing::ValuesIn(SampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshWorldTest, TheInsideOfASolidBoxIsNotFloorButItsTopIs)
{
    NavMeshWorld world;
    // A 6 m block standing on the ground: Recast sees only its faces, so the ground under it would
    // otherwise be a walkable room walled in by its sides.
    ASSERT_TRUE(world.Bake({Ground(), NavMeshBuildSource::Box({0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f}, 0)},
                           SmallTiles()));
    NavMeshHit hit;

    EXPECT_FALSE(world.SamplePosition({0.0f, 0.0f, 0.0f}, hit, 1.0f, NavMeshAreas::AllAreas));
    ASSERT_TRUE(world.SamplePosition({0.0f, 3.2f, 0.0f}, hit, 1.0f, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.position.y, 3.0f, 0.3f);
}

TEST(NavMeshWorldTest, AnUnreachableTargetGivesAPartialPathEndingNearIt)
{
    NavMeshWorld world;
    // The wall runs from edge to edge: the north half cannot be reached from the south.
    ASSERT_TRUE(world.Bake({Ground(), Wall(-12.0f, 12.0f)}, SmallTiles()));
    NavMeshPath path;

    ASSERT_TRUE(world.CalculatePath(South, North, NavMeshAreas::AllAreas, path));

    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.GetCorners().back().z, -0.5f);
    EXPECT_GT(path.GetCorners().back().z, -1.5f);
}

TEST(NavMeshWorldTest, EndsOffTheMeshGiveNoPath)
{
    NavMeshWorld world;
    ASSERT_TRUE(world.Bake({Ground()}, SmallTiles()));
    NavMeshPath path;

    EXPECT_FALSE(world.CalculatePath(South, {0.0f, 0.0f, 40.0f}, NavMeshAreas::AllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.GetCorners().empty());
    EXPECT_FALSE(world.CalculatePath({0.0f, 9.0f, 0.0f}, North, NavMeshAreas::AllAreas, path));
}

TEST(NavMeshWorldTest, QueriesWithoutABakeFindNothing)
{
    NavMeshWorld world;
    NavMeshHit hit;
    NavMeshPath path;

    EXPECT_FALSE(world.SamplePosition({0.0f, 0.0f, 0.0f}, hit, 5.0f, NavMeshAreas::AllAreas));
    EXPECT_FALSE(world.CalculatePath(South, North, NavMeshAreas::AllAreas, path));
    EXPECT_GT(world.AddObstacle({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f), 0);
    world.Update();
}

// A wall across the ground with two gaps: a near one in the middle and a far one at x 7..10.
class CarvingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            world.Bake({Ground(), Wall(-12.0f, -1.5f), Wall(1.5f, 7.0f), Wall(10.0f, 12.0f)}, SmallTiles()));
    }

    NavMeshPath Plan()
    {
        NavMeshPath path;
        EXPECT_TRUE(world.CalculatePath(South, North, NavMeshAreas::AllAreas, path));
        return path;
    }

    NavMeshWorld world;
};

TEST_F(CarvingTest, AnObstacleInTheNearGapSendsThePathThroughTheFarOne)
{
    NavMeshPath before = Plan();
    ASSERT_TRUE(CrossesWallLine(before, -1.5f, 1.5f));

    world.AddObstacle({0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);
    EXPECT_TRUE(world.IsCurrent(before)); // nothing changes until the carve runs
    world.Update();
    NavMeshPath after = Plan();

    EXPECT_FALSE(world.IsCurrent(before));
    EXPECT_EQ(after.GetStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(CrossesWallLine(after, 7.0f, 10.0f));
    EXPECT_GT(PathLength(after), PathLength(before) + 8.0f);
}

TEST_F(CarvingTest, MovingAndRemovingTheObstacleReopensTheNearGap)
{
    int obstacle = world.AddObstacle({0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);
    world.Update();

    world.MoveObstacle(obstacle, {8.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);
    world.Update();
    NavMeshPath moved = Plan();
    world.RemoveObstacle(obstacle);
    world.Update();
    NavMeshPath removed = Plan();

    EXPECT_TRUE(CrossesWallLine(moved, -1.5f, 1.5f));
    EXPECT_TRUE(CrossesWallLine(removed, -1.5f, 1.5f));
    world.AddObstacle({0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);
    world.AddObstacle({8.5f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);
    world.Update();
    NavMeshPath closed;
    world.CalculatePath(South, North, NavMeshAreas::AllAreas, closed);
    EXPECT_EQ(closed.GetStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(CarvingTest, AQuarterTurnedObstacleCarvesAlongItsTurnedLength)
{
    // 0.4 m across and 6 m long at the near gap's west edge: lying north-south it narrows the gap;
    // turned a quarter it lies along the wall line and closes it.
    int obstacle = world.AddObstacle({-1.5f, 1.0f, 0.0f}, {0.4f, 2.0f, 6.0f}, 0.0f);
    world.Update();
    EXPECT_TRUE(CrossesWallLine(Plan(), -1.5f, 1.5f));

    world.MoveObstacle(obstacle, {-1.5f, 1.0f, 0.0f}, {0.4f, 2.0f, 6.0f}, 90.0f);
    world.Update();

    EXPECT_FALSE(CrossesWallLine(Plan(), -1.5f, 1.5f));
}

TEST_F(CarvingTest, ObstacleYawTurnsItsForwardTowardsTheRight)
{
    // A bar along z in the open north half, turned 45 degrees: its far end swings to +x. At 8 m it
    // also spans more 4 m tiles than Detour rebuilds for one obstacle, so its far end shows the
    // bar was carved whole.
    world.AddObstacle({0.0f, 1.0f, 6.0f}, {0.2f, 2.0f, 8.0f}, 45.0f);
    world.Update();
    NavMeshHit hit;

    EXPECT_FALSE(world.SamplePosition({2.12f, 0.0f, 8.12f}, hit, 0.3f, NavMeshAreas::AllAreas));
    EXPECT_TRUE(world.SamplePosition({-2.12f, 0.0f, 8.12f}, hit, 0.3f, NavMeshAreas::AllAreas));
}

TEST_F(CarvingTest, ObstaclesAddedBeforeABakeCarveIt)
{
    NavMeshWorld fresh;
    fresh.AddObstacle({0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, 0.0f);

    ASSERT_TRUE(
        fresh.Bake({Ground(), Wall(-12.0f, -1.5f), Wall(1.5f, 7.0f), Wall(10.0f, 12.0f)}, SmallTiles()));
    NavMeshPath path;
    ASSERT_TRUE(fresh.CalculatePath(South, North, NavMeshAreas::AllAreas, path));

    EXPECT_TRUE(CrossesWallLine(path, 7.0f, 10.0f));
}

// Ground with a strip of water across it at z -1..1.
class WaterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        int water = NavMeshAreas::GetAreaFromName("Water");
        ASSERT_EQ(water, NavMeshAreas::Water);
        ASSERT_TRUE(
            world.Bake({Ground(), NavMeshBuildSource::Box({0.0f, 0.0f, 0.0f}, {24.0f, 0.2f, 2.0f}, water)},
                       SmallTiles()));
        ASSERT_TRUE(world.CalculatePath(South, North, NavMeshAreas::AllAreas, path));
    }

    NavMeshWorld world;
    NavMeshPath path;
    const int dryMask = NavMeshAreas::AllAreas & ~(1 << NavMeshAreas::Water);
};

TEST_F(WaterTest, AMaskWithoutWaterCannotCrossIt)
{
    NavMeshPath dry;
    NavMeshHit hit;

    ASSERT_TRUE(world.CalculatePath(South, North, dryMask, dry));
    ASSERT_TRUE(world.SamplePosition({0.0f, 0.1f, 0.0f}, hit, 0.5f, NavMeshAreas::AllAreas));

    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(dry.GetStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Water);
}

struct PathSampleCase
{
    const char* name;
    int areaMask; // -1 stands for every area; 1 for everything but water (set in the test)
    float maxDistance;
    bool stoppedShort;
    float distance; // along the path to the hit
    int hitArea;
};

// The path runs 12 m straight north: 5 m of ground, 2 m of water, 5 m of ground.
const PathSampleCase PathSampleCases[] = {
    {"ReachesTheDistanceOnGround", -1, 3.0f, false, 3.0f, NavMeshAreas::Walkable},
    {"ReachesTheDistanceInWater", -1, 6.0f, false, 6.0f, NavMeshAreas::Water},
    {"PathEndsFirst", -1, 50.0f, true, 12.0f, NavMeshAreas::Walkable},
    {"StopsAtTheWatersEdge", 1, 50.0f, true, 5.0f, NavMeshAreas::Water},
};

class PathSampling : public WaterTest, public testing::WithParamInterface<PathSampleCase>
{
};

TEST_P(PathSampling, WalksThePathAndReportsTheAreaReached)
{
    int mask = GetParam().areaMask == 1 ? dryMask : NavMeshAreas::AllAreas;
    NavMeshHit hit;

    bool stoppedShort = world.SamplePathPosition(path, mask, GetParam().maxDistance, hit);

    EXPECT_EQ(stoppedShort, GetParam().stoppedShort);
    EXPECT_NEAR(hit.distance, GetParam().distance, 0.3f);
    EXPECT_NEAR(hit.position.z, South.z + GetParam().distance, 0.3f);
    EXPECT_EQ(hit.mask, 1 << GetParam().hitArea);
}

INSTANTIATE_TEST_SUITE_P(Water, PathSampling, testing::ValuesIn(PathSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBakeErrors, BadSourcesAreLeftOutWithAMessageAndTheRestBakes)
{
    LogCapture log;
    NavMeshBuildSource brokenIndices = Ground();
    brokenIndices.indices.push_back(0);
    NavMeshBuildSource outOfRange = Ground();
    outOfRange.indices[4] = 99;
    NavMeshBuildSource strangeArea = NavMeshBuildSource::Box({0.0f, -0.5f, 30.0f}, {4.0f, 1.0f, 4.0f}, 40);
    NavMeshWorld world;

    ASSERT_TRUE(world.Bake({brokenIndices, outOfRange, Ground(), strangeArea}, SmallTiles()));
    NavMeshHit hit;

    EXPECT_TRUE(log.Contains(LogLevel::Error, "source 0 has 37 indices"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "source 1 refers to vertex 99"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "source 3 has area 40"));
    EXPECT_TRUE(world.SamplePosition({0.0f, 30.0f - 30.0f, 30.0f}, hit, 0.5f, 1 << NavMeshAreas::Walkable));
}

struct SettingsCase
{
    const char* name;
    NavMeshBuildSettings settings;
    const char* message;
};

NavMeshBuildSettings With(void (*change)(NavMeshBuildSettings&))
{
    NavMeshBuildSettings settings = SmallTiles();
    change(settings);
    return settings;
}

const SettingsCase SettingsCases[] = {
    {"ZeroCellSize", With([](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }), "cellSize 0 must be above 0"},
    {"NaNCellHeight", With([](NavMeshBuildSettings& s) { s.cellHeight = std::nanf(""); }), "cellHeight"},
    {"NegativeRadius", With([](NavMeshBuildSettings& s) { s.agentRadius = -1.0f; }), "agentRadius -1"},
    {"HugeTiles", With([](NavMeshBuildSettings& s) { s.tileSize = 1000; }),
     "tileSize 1000 is outside 0..255"},
};

class BadSettings : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(BadSettings, AreReplacedWithAMessageAndTheBakeGoesOn)
{
    LogCapture log;
    NavMeshWorld world;

    EXPECT_TRUE(world.Bake({Ground()}, GetParam().settings));

    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Settings, BadSettings, testing::ValuesIn(SettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBakeErrors, NothingWalkableBakesNoMesh)
{
    LogCapture log;
    NavMeshWorld world;
    ASSERT_TRUE(world.Bake({Ground()}, SmallTiles()));

    EXPECT_FALSE(world.Bake({Wall(-6.0f, 6.0f)}, SmallTiles()));
    EXPECT_FALSE(world.Bake({}, SmallTiles()));

    EXPECT_FALSE(world.IsBaked());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none of the 1 sources has walkable ground"));
}

TEST(NavMeshAreasTest, NamesAndIndicesMatchBothWays)
{
    for (const char* name : {"Walkable", "Not Walkable", "Jump", "Water"})
        EXPECT_EQ(NavMeshAreas::GetAreaName(NavMeshAreas::GetAreaFromName(name)), name);
    EXPECT_EQ(NavMeshAreas::GetAreaFromName("Lava"), -1);
    EXPECT_EQ(NavMeshAreas::GetAreaName(12), "");
}
} // namespace
