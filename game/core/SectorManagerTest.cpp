/*
 * Checks the sector grid from outside, through its queries and the calls its listeners get, while
 * a camera walks across it in a headless scene. The fixture places the camera, creates the manager
 * and then attaches a journal that pairs each activation with the deactivation that follows. Time
 * passes only through the runner's steps, so a case's start, velocity and step count decide which
 * sectors the camera reaches. Most checks are tables of rows fed to one parameterised test each,
 * with the expected indices worked out for the default grid.
 */
#include "game/core/SectorManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/core/SectorTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Writes down every pair of calls the grid makes, each set sorted.
class SectorJournal : public Component
{
public:
    // One sector change as a listener sees it. The defaulted comparison lets a whole journal be
    // compared with a table row.
    struct Change
    {
        std::vector<int> activated;
        std::vector<int> deactivated;
        bool operator==(const Change&) const = default;
    };

    void Listen(SectorManager& grid)
    {
        grid.AddOnActivateListener(*this, &SectorJournal::Activated);
        grid.AddOnDeactivateListener(*this, &SectorJournal::Deactivated);
    }

    std::vector<Change> changes;

private:
    // Opens a new entry that Deactivated then completes. This relies on the grid raising
    // activation first and raising both events even for empty sets.
    void Activated(const std::vector<int>& sectors) { changes.push_back({Sorted(sectors), {}}); }
    void Deactivated(const std::vector<int>& sectors)
    {
        ASSERT_FALSE(changes.empty()) << "the activation call comes first";
        changes.back().deactivated = Sorted(sectors);
    }
    // Sorting makes the comparison independent of the order in which the grid lists its sectors.
    static std::vector<int> Sorted(std::vector<int> sectors)
    {
        std::sort(sectors.begin(), sectors.end());
        return sectors;
    }
};

std::vector<int> Sorted(std::vector<int> sectors)
{
    std::sort(sectors.begin(), sectors.end());
    return sectors;
}

// The default grid, 10 x 10 sectors of 100 m around the origin, seen from a camera that walks.
class SectorManagerTest : public testing::Test
{
protected:
    SectorManager& MakeGrid(const Vector3& viewerAt)
    {
        // The viewer is placed before the manager exists, because the manager picks its first
        // active set from this position as soon as it is added.
        walker.GetTransform().SetPosition(viewerAt);
        SectorManager& grid = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
        // The manager must exist before anything can listen to it, so the journal records only
        // what happens after set-up.
        journal.Listen(grid);
        return grid;
    }

    // Members are initialised in the order of declaration: walker and journal are references into
    // the runner's scene, so the runner has to come first.
    HeadlessRunner runner;
    Walker& walker = MakeWalkingViewer(runner.GetScene(), Vector3::Zero);
    SectorJournal& journal = runner.GetScene().CreateGameObject("Journal").AddComponent<SectorJournal>();
};

struct AroundCase
{
    const char* name;
    int centre;
    std::vector<int> around; // in the grid's own order
};

// For centre 5, column 5 of row 0, offset -1 gives 4 and 14, offset 0 gives 15, offset 1 gives 6
// and 16, and the centre closes the list. The row below the grid's edge is left out.
const AroundCase AroundCases[] = {
    {"FirstCorner", 0, {10, 1, 11, 0}},
    {"Inner", 55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
    {"BackEdge", 5, {4, 14, 15, 6, 16, 5}},
    {"FarCorner", 99, {88, 98, 89, 99}},
    {"BelowTheGrid", -1, {}},
    {"PastTheGrid", 100, {}},
};

class SectorAround : public SectorManagerTest, public testing::WithParamInterface<AroundCase>
{
};

TEST_P(SectorAround, ListsColumnsOuterRowsInnerCentreLast)
{
    SectorManager& grid = MakeGrid(Vector3::Zero);

    EXPECT_EQ(grid.GetAroundSectors(GetParam().centre), GetParam().around);
}

// The row names become part of the test names, so within a table they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Centres, SectorAround, testing::ValuesIn(AroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PositionCase
{
    const char* name;
    Vector3 position;
    int sector;
    // Separates the two ways to get -1: a far edge is silent, a position beyond the grid logs an
    // error.
    bool logged; // "Out of sector net"
};

const float NaN = std::numeric_limits<float>::quiet_NaN();

// The grid spans -500 .. 500 on x and z. The far edges belong to no sector, quietly; a hair below
// the far edge rounds up to column 10 in floats and must not wrap into the next row.
const PositionCase PositionCases[] = {
    {"Centre", {0.0f, 0.0f, 0.0f}, 55, false},
    {"StartCorner", {-500.0f, 0.0f, -500.0f}, 0, false},
    {"HeightIgnored", {-450.0f, 900.0f, 450.0f}, 90, false},
    {"LastSector", {499.0f, 0.0f, 499.0f}, 99, false},
    {"FarXEdge", {500.0f, 0.0f, 0.0f}, -1, false},
    {"FarZEdge", {0.0f, 0.0f, 500.0f}, -1, false},
    {"RoundsToFarEdge", {std::nextafter(500.0f, 0.0f), 0.0f, 0.0f}, -1, false},
    {"PastFarX", {500.5f, 0.0f, 0.0f}, -1, true},
    {"BeforeStartZ", {0.0f, 0.0f, -500.5f}, -1, true},
    {"NaN", {NaN, 0.0f, 0.0f}, -1, true},
};

class SectorOfPosition : public SectorManagerTest, public testing::WithParamInterface<PositionCase>
{
};

TEST_P(SectorOfPosition, FloorsIntoTheGridAndLogsOnlyOutsideIt)
{
    SectorManager& grid = MakeGrid(Vector3::Zero);
    // Starts after the grid is made, so that the messages checked below come from the query alone.
    LogCapture log;

    EXPECT_EQ(grid.GetSector(GetParam().position), GetParam().sector);
    EXPECT_EQ(log.Contains(LogLevel::Error, "Out of sector net"), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Positions, SectorOfPosition, testing::ValuesIn(PositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectorManagerTest, SetUpActivatesTheBlockAroundTheViewerWithoutCalls)
{
    // (50, 0, 50) lies in column 5, row 5, so the expected block is the one around sector 55.
    SectorManager& grid = MakeGrid(Vector3(50.0f, 0.0f, 50.0f));

    std::vector<int> all = grid.GetAllActiveSectors();
    EXPECT_EQ(all, (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55, 55})) << "the viewer's sector twice";
    // The two positions sit on either side of the block's low-x border at -100: the first falls
    // into column 4, row 6, sector 64, the second into column 3, row 5, sector 53.
    EXPECT_TRUE(grid.IsInActiveSector(Vector3(-99.0f, 0.0f, 199.0f)));
    EXPECT_FALSE(grid.IsInActiveSector(Vector3(-101.0f, 0.0f, 50.0f)));
    // One step is enough for the first update to run. The viewer has not left its sector, so no
    // listener may be called.
    runner.StepPhysics(1);
    EXPECT_TRUE(journal.changes.empty());
}

struct MoveCase
{
    const char* name;
    Vector3 start;
    Vector3 velocity;
    int steps; // of 20 ms
    std::vector<SectorJournal::Change> changes;
};

// Updates run at the first step, then after a period set by the speed. The rows pin the look-ahead
// (only above 15, only for a valid centre) and that a change of speed alone changes nothing.
const MoveCase MoveCases[] = {
    {"Speed20IntoTheNextColumn",
     {95.0f, 0.0f, 50.0f},
     {20.0f, 0.0f, 0.0f},
     130,
     {{{47, 48, 57, 58, 67, 68}, {44, 54, 64}}}},
    {"Speed10IntoTheNextColumn",
     {95.0f, 0.0f, 50.0f},
     {10.0f, 0.0f, 0.0f},
     130,
     {{{47, 57, 67}, {44, 54, 64}}}},
    {"Standing", {50.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 0.0f}, 300, {}},
    {"FastWithinOneSector", {-495.0f, 0.0f, 50.0f}, {40.0f, 0.0f, 0.0f}, 110, {}},
    {"LeavingTheGridFast", {480.0f, 0.0f, 50.0f}, {30.0f, 0.0f, 0.0f}, 150, {{{}, {48, 49, 58, 59, 68, 69}}}},
};

class SectorMoves : public SectorManagerTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(SectorMoves, CallsTheListenersOncePerSectorChange)
{
    LogCapture log; // leaving the grid logs at every update
    MakeGrid(GetParam().start);
    walker.velocity = GetParam().velocity;

    runner.StepPhysics(GetParam().steps);

    // Comparing the full list also catches a repeated call: later updates in the same sector must
    // add no entry.
    EXPECT_EQ(journal.changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Viewers, SectorMoves, testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectorManagerTest, OutsideTheGridNothingIsActive)
{
    LogCapture log;
    SectorManager& grid = MakeGrid(Vector3(480.0f, 0.0f, 50.0f));
    walker.velocity = Vector3(30.0f, 0.0f, 0.0f);

    runner.StepPhysics(150);

    // The active set is empty and only the viewer's own index is left, which is -1 outside.
    EXPECT_EQ(grid.GetAllActiveSectors(), std::vector<int>{-1});
    // This point is in sector 59, where the viewer started, so it was active until the viewer
    // left.
    EXPECT_FALSE(grid.IsInActiveSector(Vector3(450.0f, 0.0f, 50.0f)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Out of sector net"));
}

struct PeriodCase
{
    const char* name;
    float speed;
    float period;
};

// The default values give 2 / (speed * 0.2 + 1): the divisor is 1 at rest, 4 at speed 15 and 10 at
// speed 45.
const PeriodCase PeriodCases[] = {
    {"Standing", 0.0f, 2.0f},
    {"Speed15", 15.0f, 0.5f},
    {"Speed45", 45.0f, 0.2f},
};

class SectorPeriods : public SectorManagerTest, public testing::WithParamInterface<PeriodCase>
{
};

TEST_P(SectorPeriods, ShortenWithTheViewersSpeed)
{
    // Starts in the middle along z, the direction of the walk: at speed 45 four seconds cover 180
    // m, so the viewer stays inside the grid's 500 m.
    MakeGrid(Vector3(-450.0f, 0.0f, 0.0f));
    // Lets the first update pass while the viewer stands, so the wait that follows is the full 2
    // s.
    runner.StepPhysics(1);
    ASSERT_FLOAT_EQ(SectorManager::Instance().GetUpdateTime(), 2.0f)
        << "nothing had moved at the first update";
    walker.velocity = Vector3(0.0f, 0.0f, GetParam().speed);

    runner.StepPhysics(200); // four seconds: past the 2 s wait, then at the new period

    // Within 5 %: the timer carries each period's overshoot of the 20 ms step, which the speed reads.
    EXPECT_NEAR(SectorManager::Instance().GetUpdateTime(), GetParam().period, GetParam().period * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SectorPeriods, testing::ValuesIn(PeriodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectorManagerTest, ACameraPlacedAfterSetUpIsCaughtUpByTheFirstUpdate)
{
    MakeGrid(Vector3::Zero);
    walker.GetTransform().SetPosition(Vector3(-420.0f, 0.0f, -420.0f)); // as a start hook would

    runner.StepPhysics(1);

    ASSERT_EQ(journal.changes.size(), 1u);
    EXPECT_EQ(SectorManager::Instance().GetViewerSector(), 0);
    // This is the whole block around sector 55, where set-up saw the viewer. The block around
    // sector 0 shares nothing with it, and looking ahead along the jump would step off the grid
    // and add nothing.
    EXPECT_EQ(Sorted(journal.changes[0].deactivated), (std::vector<int>{44, 45, 46, 54, 55, 56, 64, 65, 66}));
}

TEST_F(SectorManagerTest, ADestroyedListenerIsNeverCalled)
{
    MakeGrid(Vector3(95.0f, 0.0f, 50.0f));
    SectorJournal& gone = runner.GetScene().CreateGameObject("Gone").AddComponent<SectorJournal>();
    gone.Listen(SectorManager::Instance());
    Object::Destroy(gone.GetGameObject());
    // The frame has to end before the walk starts, or the listener would still exist when the
    // sector changes.
    runner.Step(0.02f); // the end of the frame destroys it
    // The same walk as the first row of MoveCases, which is known to cause exactly one change.
    walker.velocity = Vector3(20.0f, 0.0f, 0.0f);

    runner.StepPhysics(130);

    EXPECT_EQ(journal.changes.size(), 1u) << "the living listener still hears";
}

TEST_F(SectorManagerTest, OnlyTheFirstManagerServes)
{
    // Runs before MakeGrid, while no manager exists. The inner catch checks the message and
    // rethrows, because EXPECT_THROW can check only the type and needs the exception to reach it.
    EXPECT_THROW(
        {
            try
            {
                SectorManager::Instance();
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "SectorManager is not initialized");
                throw;
            }
        },
        std::runtime_error);
    // The second manager finds the first one registered and stays idle, so Instance must still
    // return the first.
    SectorManager& first = MakeGrid(Vector3::Zero);
    runner.GetScene().CreateGameObject("Second").AddComponent<SectorManager>();

    EXPECT_EQ(&SectorManager::Instance(), &first);
}

struct BadValueCase
{
    const char* name;
    // Puts one bad value into a manager that has not been set up yet; isDefault then tells whether
    // set-up replaced it.
    std::function<void(SectorManager&)> spoil;
    std::function<bool(const SectorManager&)> isDefault;
    const char* field;
};

const BadValueCase BadValueCases[] = {
    {"NoLines", [](SectorManager& grid) { grid.SectorLineCount = 0; },
     [](const SectorManager& grid) { return grid.SectorLineCount == 10; }, "SectorLineCount"},
    {"NegativeSize", [](SectorManager& grid) { grid.SectorSize = -100.0f; },
     [](const SectorManager& grid) { return grid.SectorSize == 100.0f; }, "SectorSize"},
    {"NaNSize", [](SectorManager& grid) { grid.SectorSize = NaN; },
     [](const SectorManager& grid) { return grid.SectorSize == 100.0f; }, "SectorSize"},
    {"ZeroPeriod", [](SectorManager& grid) { grid.SectorUpdateTime = 0.0f; },
     [](const SectorManager& grid) { return grid.SectorUpdateTime == 2.0f; }, "SectorUpdateTime"},
    {"NaNPeriod", [](SectorManager& grid) { grid.SectorUpdateTime = NaN; },
     [](const SectorManager& grid) { return grid.SectorUpdateTime == 2.0f; }, "SectorUpdateTime"},
    {"NegativeSpeedFactor", [](SectorManager& grid) { grid.SectorUpdateTimeSpeedFactor = -1.0f; },
     [](const SectorManager& grid) { return grid.SectorUpdateTimeSpeedFactor == 0.2f; },
     "SectorUpdateTimeSpeedFactor"},
};

class SectorBadValues : public SectorManagerTest, public testing::WithParamInterface<BadValueCase>
{
};

TEST_P(SectorBadValues, AreLoggedOnceAndReplacedByTheDefault)
{
    GameObject& object = runner.GetScene().CreateGameObject("CityGrid");
    // On an inactive object the manager's set-up waits for activation, which leaves time to spoil
    // a field before the values are checked.
    object.SetActive(false);
    SectorManager& grid = object.AddComponent<SectorManager>();
    GetParam().spoil(grid);
    LogCapture log;

    object.SetActive(true);

    // Exactly one error also shows that the other fields passed. The walker stands at the origin,
    // inside the grid, so set-up logs no position error of its own.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'CityGrid'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().field));
    EXPECT_TRUE(GetParam().isDefault(grid));
    // Column 5 of row 5 comes out only if the corners were computed from the replaced values,
    // after the check.
    EXPECT_EQ(grid.GetSector(Vector3::Zero), 55) << "the grid works on the defaults";
}

INSTANTIATE_TEST_SUITE_P(SceneValues, SectorBadValues, testing::ValuesIn(BadValueCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
