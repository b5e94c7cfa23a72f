/*
 * Checks the calendar arithmetic, the zone conversions, the stopwatch and the installing of
 * clocks. A table of moments drives the calendar test in both directions, while the other tests
 * but the last set a ManualClock to fixed times, so their results do not depend on the machine.
 * Tests that go through Clock::Current() install their clock with ScopedClock, which takes it out
 * again at the end of the scope.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

struct CalendarCase
{
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::int64_t ticks;
    DateTime fields;
    int dayOfWeek;
};

// The negative row is -10,000 ticks, 1 ms before 1601: division that truncates toward zero would
// put it on day 0 instead of day -1.
const CalendarCase CalendarCases[] = {
    {"FileTimeEpoch", 0, {1601, 1, 1}, 1},
    {"UnixEpoch", UnixEpochTicks, {1970, 1, 1}, 4},
    {"LeapDay", 133'536'836'967'890'000, {2024, 2, 29, 12, 34, 56, 789}, 4},
    {"EndOfCentury", 126'227'807'999'990'000, {2000, 12, 31, 23, 59, 59, 999}, 0},
    {"BeforeEpochFloorsToThePreviousDay", -TicksPerMillisecond, {1600, 12, 31, 23, 59, 59, 999}, 0},
};

class ClockCalendar : public testing::TestWithParam<CalendarCase>
{
};

TEST_P(ClockCalendar, TicksAndFieldsAgree)
{
    const CalendarCase& c = GetParam();
    EXPECT_EQ(DateTime::FromTicks(c.ticks), c.fields);
    EXPECT_EQ(c.fields.ToTicks(), c.ticks);
    EXPECT_EQ(c.fields.DayOfWeek(), c.dayOfWeek);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockCalendar, testing::ValuesIn(CalendarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClockTest, FieldsOutOfRangeCarryOver)
{
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((DateTime{2025, 13, 1}).ToTicks(), (DateTime{2026, 1, 1}).ToTicks());
    EXPECT_EQ((DateTime{2026, 3, 0}).ToTicks(), (DateTime{2026, 2, 28}).ToTicks());
    EXPECT_EQ((DateTime{2026, 1, 1, 25}).ToTicks(), (DateTime{2026, 1, 2, 1}).ToTicks());
}

TEST(ClockTest, LocalDateAndMidnightFollowTheZone)
{
    // Eight hours east of UTC: 20:00 UTC on the 30th is already 04:00 on the 31st locally.
    constexpr std::int64_t eightHours = 8 * 3600 * TicksPerSecond;
    std::int64_t evening = (DateTime{2026, 12, 30, 20}).ToTicks();
    ManualClock clock(evening, eightHours);
    EXPECT_EQ(clock.LocalNow(), (DateTime{2026, 12, 31, 4}));
    EXPECT_EQ(clock.LocalDate(evening), (DateTime{2026, 12, 31}));
    // Local midnight of the 31st less eight hours is 16:00 UTC on the 30th.
    EXPECT_EQ(clock.TodayLocalMidnightUtcTicks(), (DateTime{2026, 12, 30, 16}.ToTicks()));
    EXPECT_EQ(clock.LocalToUtcTicks(clock.ToLocalTicks(evening)), evening);
    EXPECT_EQ(clock.WallClockMs(), (evening - UnixEpochTicks) / TicksPerMillisecond);

    clock.SetLocalNow(DateTime{2027, 1, 1, 0, 0, 30});
    EXPECT_EQ(clock.UtcNowTicks(), (DateTime{2026, 12, 31, 16, 0, 30}.ToTicks()));
}

TEST(ClockTest, ManualSleepsAreRecordedAndAdvanceTheStopwatch)
{
    ManualClock clock;
    // Declared after the clock, so it is destroyed first and the clock outlives its installation.
    ScopedClock scope(clock);
    Stopwatch watch;
    watch.Start();
    Clock::Current().SleepMs(250);
    Clock::Current().SleepMs(0);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{250, 0}));
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 250.0);
    watch.Stop();
    clock.AdvanceSeconds(5);
    EXPECT_EQ(watch.ElapsedTicks(), 250 * TicksPerMillisecond) << "a stopped watch does not count";
    watch.Start();
    clock.AdvanceSeconds(1);
    // 250 ms from the first run plus 1000 ms from this one; the 5 s while stopped are left out.
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 1250.0);
    watch.Restart();
    EXPECT_EQ(watch.ElapsedTicks(), 0);
}

TEST(ClockTest, ScopedClockRestoresThePreviousOne)
{
    ManualClock outer(1000);
    ManualClock inner(2000);
    {
        ScopedClock first(outer);
        {
            ScopedClock second(inner);
            EXPECT_EQ(Clock::Current().UtcNowTicks(), 2000);
        }
        EXPECT_EQ(Clock::Current().UtcNowTicks(), 1000);
    }
    EXPECT_NE(&Clock::Current(), &outer);
}

TEST(ClockTest, SystemClockAgreesWithTheCLibrary)
{
    SystemClock clock;
    std::int64_t seconds = (clock.UtcNowTicks() - UnixEpochTicks) / TicksPerSecond;
    // The two clocks are read one after the other and cut to whole seconds, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_GT(clock.StopwatchFrequency(), 1000);
    std::int64_t now = clock.UtcNowTicks();
    EXPECT_EQ(clock.LocalToUtcTicks(clock.ToLocalTicks(now)), now);
}
