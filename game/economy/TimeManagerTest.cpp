/*
 * Checks the cooldown arithmetic and the new-day rule at their exact edges. TimeManager reads its
 * time through Clock::Current(), so the fixture installs a manual clock there and each test moves
 * time by hand. Starts are taken from TimeManager::Now() or given as raw ticks, including damaged
 * ones.
 */
#include "game/economy/TimeManager.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

class TimeManagerTest : public testing::Test
{
protected:
    // The offset puts local time three hours ahead of UTC. The clock is declared before the
    // ScopedClock that refers to it, so it is destroyed after it.
    ManualClock clock{DateTime{2026, 12, 30, 15, 0, 0}.ToTicks(), 3 * 3600 * TicksPerSecond};
    ScopedClock installed{clock};
};

TEST_F(TimeManagerTest, ACooldownOf600SecondsRunsForExactly600Seconds)
{
    std::int64_t start = TimeManager::Now();

    clock.AdvanceSeconds(599.9);
    EXPECT_TRUE(TimeManager::OnCoolDown(start, 600));
    clock.AdvanceSeconds(0.1);
    EXPECT_FALSE(TimeManager::OnCoolDown(start, 600));
}

TEST_F(TimeManagerTest, RemainingSecondsAreTruncatedTowardZeroOnBothSides)
{
    std::int64_t start = TimeManager::Now();

    clock.AdvanceSeconds(1.5);
    EXPECT_EQ(TimeManager::RemainingCooldawn(start, 600), 598) << "598.5 left";
    // 1.5 + 602 = 603.5 s have passed, so -3.5 s are left; rounding down would give -4.
    clock.AdvanceSeconds(598.5 + 3.5);
    EXPECT_EQ(TimeManager::RemainingCooldawn(start, 600), -3) << "3.5 s past the end";
}

TEST_F(TimeManagerTest, DamagedMomentsSaturateInsteadOfWrapping)
{
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // The end, Max - 5 plus 600 s of ticks, overflows and becomes the largest tick, still ahead of
    // now.
    EXPECT_TRUE(TimeManager::OnCoolDown(Max - 5, 600))
        << "a start near the end of time never wraps to the past";
    EXPECT_FALSE(TimeManager::OnCoolDown(std::numeric_limits<std::int64_t>::min(), 600));
    // The seconds overflow when turned into ticks, so the end saturates; the seconds left still
    // exceed an int and are clamped.
    EXPECT_EQ(TimeManager::RemainingCooldawn(Max, Max), std::numeric_limits<int>::max());
    EXPECT_TRUE(TimeManager::AnotherDay(-Max));
    // Clamped to the last day of 9999, which is after today.
    EXPECT_FALSE(TimeManager::AnotherDay(Max));
}

// In a zone three hours east of UTC, local midnight is 21:00 UTC of the day before.
TEST_F(TimeManagerTest, ANewDayBeginsAtTheNextLocalMidnight)
{
    std::int64_t midnight = clock.TodayLocalMidnightUtcTicks();
    ASSERT_EQ(midnight, (DateTime{2026, 12, 29, 21, 0, 0}.ToTicks()));

    clock.SetLocalNow(DateTime{2026, 12, 30, 23, 59, 59});
    EXPECT_FALSE(TimeManager::AnotherDay(midnight));
    clock.SetLocalNow(DateTime{2026, 12, 31, 0, 0, 0});
    EXPECT_TRUE(TimeManager::AnotherDay(midnight));
    // 20:59:59 UTC is 23:59:59 local, one second before the day changes.
    clock.SetUtcNow(DateTime{2026, 12, 30, 20, 59, 59}.ToTicks());
    EXPECT_FALSE(TimeManager::AnotherDay(midnight)) << "still the 30th locally";
}

TEST_F(TimeManagerTest, ANeverStoredMomentIsAlwaysAnotherDay)
{
    EXPECT_TRUE(TimeManager::AnotherDay(0));
    clock.SetLocalOffset(-5 * 3600 * TicksPerSecond); // 1601 in a zone west of UTC stays before today
    EXPECT_TRUE(TimeManager::AnotherDay(0));
}
