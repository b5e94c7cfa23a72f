#pragma once

#include <cstdint>
#include <vector>

// Moments are file-time ticks: signed 64-bit counts of 100 ns since 1601-01-01 00:00 UTC.
inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
inline constexpr std::int64_t UnixEpochTicks = 116'444'736'000'000'000; // 1970-01-01 00:00 UTC

// Calendar fields of a moment, in whatever zone the ticks were taken in (proleptic Gregorian).
struct DateTime
{
    int year = 1601;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static DateTime FromTicks(std::int64_t ticks);
    std::int64_t ToTicks() const; // fields out of range carry over (month 13 is January of the next year)
    int DayOfWeek() const;        // 0 = Sunday
    bool operator==(const DateTime&) const = default;
};

// The clock service: the one place the game reads real time from. Tests and the headless runner install
// a ManualClock so that dates, cooldowns and sleeps are deterministic; everything else reads Current().
class Clock
{
public:
    virtual ~Clock() = default;

    virtual std::int64_t UtcNowTicks() const = 0;
    // Local time minus UTC at the given moment, in ticks (daylight saving included).
    virtual std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const = 0;
    // A monotonic high-resolution counter and its ticks per second, for measuring intervals.
    virtual std::int64_t StopwatchTicks() const = 0;
    virtual std::int64_t StopwatchFrequency() const = 0;
    // Blocks the calling thread (the main thread, during the device test and the like).
    virtual void SleepMs(int milliseconds) = 0;

    std::int64_t ToLocalTicks(std::int64_t utcTicks) const { return utcTicks + LocalOffsetTicks(utcTicks); }
    std::int64_t LocalToUtcTicks(std::int64_t localTicks) const;
    DateTime ToLocalDateTime(std::int64_t utcTicks) const
    {
        return DateTime::FromTicks(ToLocalTicks(utcTicks));
    }
    DateTime LocalNow() const { return ToLocalDateTime(UtcNowTicks()); }
    // The local calendar date of a moment (time fields zero).
    DateTime LocalDate(std::int64_t utcTicks) const;
    // The start of today in local time, as UTC ticks: what daily rules store and compare against.
    std::int64_t TodayLocalMidnightUtcTicks() const;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t WallClockMs() const { return (UtcNowTicks() - UnixEpochTicks) / TicksPerMillisecond; }

    // The clock in use: the installed one, else the system clock.
    static Clock& Current();
    // Installs a clock (nullptr restores the system clock). The caller keeps it alive while installed.
    static void SetCurrent(Clock* clock);
};

// The real clock of the machine and its time zone.
class SystemClock final : public Clock
{
public:
    std::int64_t UtcNowTicks() const override;
    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const override;
    std::int64_t StopwatchTicks() const override;
    std::int64_t StopwatchFrequency() const override;
    void SleepMs(int milliseconds) override;
};

// A clock that moves only when told to, in a fixed zone. Sleeps are recorded and advance the clock by
// their length, so code that sleeps and then measures sees the time it asked for, without waiting.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(std::int64_t utcNowTicks = UnixEpochTicks, std::int64_t localOffsetTicks = 0)
        : now(utcNowTicks), offset(localOffsetTicks)
    {
    }

    std::int64_t UtcNowTicks() const override { return now; }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return offset; }
    std::int64_t StopwatchTicks() const override { return now; }
    std::int64_t StopwatchFrequency() const override { return TicksPerSecond; }
    void SleepMs(int milliseconds) override;

    void SetUtcNow(std::int64_t utcTicks) { now = utcTicks; }
    void SetLocalNow(const DateTime& local) { now = local.ToTicks() - offset; }
    void SetLocalOffset(std::int64_t ticks) { offset = ticks; }
    void Advance(std::int64_t ticks) { now += ticks; }
    void AdvanceSeconds(double seconds) { now += static_cast<std::int64_t>(seconds * TicksPerSecond); }
    const std::vector<int>& Sleeps() const { return sleeps; } // milliseconds asked for, in order

private:
    std::int64_t now;
    std::int64_t offset;
    std::vector<int> sleeps;
};

// Installs a clock for the lifetime of a scope, then puts the previous one back.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous;
};

// Measures elapsed time on the current clock's high-resolution counter.
class Stopwatch
{
public:
    void Start();
    void Stop();
    void Reset(); // stopped, nothing elapsed
    void Restart() { Reset(), Start(); }
    bool IsRunning() const { return running; }
    std::int64_t ElapsedTicks() const; // in the clock's stopwatch ticks
    double ElapsedMilliseconds() const;
    static std::int64_t Frequency() { return Clock::Current().StopwatchFrequency(); }

private:
    std::int64_t startedAt = 0;
    std::int64_t accumulated = 0;
    bool running = false;
};
