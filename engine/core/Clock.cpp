/*
 * Converts between ticks counted from 1601 and calendar dates, and supplies the time that the rest
 * of the program reads. Dates go through a day count from 1970, with floor division so that
 * moments before either epoch come out right. Clock::Current picks the installed clock or the
 * system one, and Stopwatch asks it on each reading, so a ScopedClock also governs stopwatches.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace
{
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = UnixEpochTicks / TicksPerDay;

// Not owned: an installed clock must stay alive until it is replaced.
Clock* installed = nullptr;

// Days since 1970-01-01 of a civil date, after Howard Hinnant's days_from_civil.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 1970-01-01 becomes year 1969, day 306, and comes out as 0.
    year -= month <= 2;
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // The inverse of DaysFromCivil: the same shift, 400-year eras of 146097 days and years from
    // March, with January and February handed back to the next year at the end.
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

// Rounds down where plain division rounds towards zero: -1 by 10 gives -1, not 0. The divisor must
// be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}
} // namespace

DateTime DateTime::FromTicks(std::int64_t ticks)
{
    // Flooring keeps the time of day from going negative: tick -1 is day -1 with TicksPerDay - 1
    // left, the last moment of 1600.
    std::int64_t days = FloorDivide(ticks, TicksPerDay);
    std::int64_t timeOfDay = ticks - days * TicksPerDay;
    DateTime result;
    CivilFromDays(days - UnixEpochDays, result.year, result.month, result.day);
    result.hour = static_cast<int>(timeOfDay / (3600 * TicksPerSecond));
    result.minute = static_cast<int>(timeOfDay / (60 * TicksPerSecond) % 60);
    result.second = static_cast<int>(timeOfDay / TicksPerSecond % 60);
    result.millisecond = static_cast<int>(timeOfDay / TicksPerMillisecond % 1000);
    return result;
}

std::int64_t DateTime::ToTicks() const
{
    // Months outside 1 to 12 carry into the year: month 14 of 2023 becomes February 2024, and
    // month 0 the December before. Days and times are simply added, so they carry over as well.
    std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    std::int64_t wholeYear = year + FloorDivide(monthIndex, 12);
    unsigned normalMonth = static_cast<unsigned>(monthIndex - FloorDivide(monthIndex, 12) * 12 + 1);
    std::int64_t days = DaysFromCivil(wholeYear, normalMonth, 1) + UnixEpochDays + day - 1;
    std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return days * TicksPerDay + seconds * TicksPerSecond +
           static_cast<std::int64_t>(millisecond) * TicksPerMillisecond;
}

int DateTime::DayOfWeek() const
{
    // 1601-01-01 was a Monday.
    std::int64_t days = FloorDivide(ToTicks(), TicksPerDay);
    // Sunday is 0 and Saturday 6. Day 0 gives 1, a Monday; adding 7 keeps days before 1601 in
    // range, so day -1 gives 0.
    return static_cast<int>((days % 7 + 7 + 1) % 7);
}

std::int64_t Clock::LocalToUtcTicks(std::int64_t localTicks) const
{
    // The offset is known for UTC moments; guess with the offset at the local reading, then correct once,
    // which is exact except inside the hour a daylight-saving change skips or repeats.
    std::int64_t guess = localTicks - LocalOffsetTicks(localTicks);
    // Say the offset falls from +2 h to +1 h at 01:00 UTC. Local 01:30 is first guessed as 00:30
    // UTC, where +2 h still holds, so the result is 23:30 UTC the day before.
    return localTicks - LocalOffsetTicks(guess);
}

DateTime Clock::LocalDate(std::int64_t utcTicks) const
{
    DateTime local = ToLocalDateTime(utcTicks);
    return DateTime{local.year, local.month, local.day};
}

std::int64_t Clock::TodayLocalMidnightUtcTicks() const
{
    // The day is picked on the local calendar: at 23:30 UTC with an offset of +1 h it is already
    // tomorrow there, and that day's midnight was 23:00 UTC.
    return LocalToUtcTicks(LocalDate(UtcNowTicks()).ToTicks());
}

Clock& Clock::Current()
{
    static SystemClock system;
    return installed ? *installed : system;
}

void Clock::SetCurrent(Clock* clock)
{
    installed = clock;
}

std::int64_t SystemClock::UtcNowTicks() const
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(
               sinceEpoch)
               .count();
}

std::int64_t SystemClock::LocalOffsetTicks(std::int64_t utcTicks) const
{
    // Floored, so that a fraction of a second before 1970 belongs to the earlier second.
    std::time_t seconds = static_cast<std::time_t>(FloorDivide(utcTicks - UnixEpochTicks, TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::int64_t SystemClock::StopwatchTicks() const
{
    // Counts from an arbitrary start, so only differences mean anything; changes to the wall clock
    // do not affect them.
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

std::int64_t SystemClock::StopwatchFrequency() const
{
    using Period = std::chrono::steady_clock::period;
    return Period::den / Period::num;
}

void SystemClock::SleepMs(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Does not wait. Every request is recorded, zero and negative ones too, but only a positive one
// moves the time on.
void ManualClock::SleepMs(int milliseconds)
{
    sleeps.push_back(milliseconds);
    if (milliseconds > 0)
        now += milliseconds * TicksPerMillisecond;
}

// The old clock is saved before the new one is installed. Nested scopes must end in reverse order
// to restore the right one.
ScopedClock::ScopedClock(Clock& clock) : previous(installed)
{
    Clock::SetCurrent(&clock);
}

ScopedClock::~ScopedClock()
{
    Clock::SetCurrent(previous);
}

void Stopwatch::Start()
{
    // A second Start is ignored and keeps the earlier starting point.
    if (running)
        return;
    startedAt = Clock::Current().StopwatchTicks();
    running = true;
}

void Stopwatch::Stop()
{
    if (!running)
        return;
    // Runs add up, since Start does not clear the total: 30 ticks and then 20 make 50. The same
    // clock must be current at both ends of a run.
    accumulated += Clock::Current().StopwatchTicks() - startedAt;
    running = false;
}

void Stopwatch::Reset()
{
    // Also stops the watch; it needs a new Start to count again.
    accumulated = 0;
    running = false;
}

std::int64_t Stopwatch::ElapsedTicks() const
{
    return accumulated + (running ? Clock::Current().StopwatchTicks() - startedAt : 0);
}

double Stopwatch::ElapsedMilliseconds() const
{
    return static_cast<double>(ElapsedTicks()) * 1000.0 / static_cast<double>(Frequency());
}
