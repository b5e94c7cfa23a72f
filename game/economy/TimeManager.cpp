#include "game/economy/TimeManager.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr std::int64_t MaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinTicks = std::numeric_limits<std::int64_t>::min();

// Moments and cooldowns come from the store; one absurd enough to overflow must saturate, never wrap
// round into a cooldown that is already over (or one that never ends).
std::int64_t SaturatedEnd(std::int64_t start, std::int64_t cooldownSeconds)
{
    std::int64_t length = 0;
    if (__builtin_mul_overflow(cooldownSeconds, TicksPerSecond, &length))
        return cooldownSeconds > 0 ? MaxTicks : MinTicks;
    std::int64_t end = 0;
    if (__builtin_add_overflow(start, length, &end))
        return length > 0 ? MaxTicks : MinTicks;
    return end;
}
} // namespace

std::int64_t TimeManager::Now()
{
    return Clock::Current().UtcNowTicks();
}

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown)
{
    return Now() < SaturatedEnd(cdStartTime, cooldown);
}

int TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown)
{
    std::int64_t end = SaturatedEnd(cdStartTime, cooldown);
    std::int64_t left = 0;
    if (__builtin_sub_overflow(end, Now(), &left))
        left = end > 0 ? MaxTicks : MinTicks;
    return static_cast<int>(std::clamp<std::int64_t>(left / TicksPerSecond, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool TimeManager::AnotherDay(std::int64_t ticks)
{
    // A stored moment outside the calendar's years (a damaged save) reads as the earliest or the
    // latest one, so the date arithmetic below stays in range.
    static const std::int64_t lastDay = DateTime{9999, 12, 31}.ToTicks();
    const Clock& clock = Clock::Current();
    return clock.LocalDate(std::clamp<std::int64_t>(ticks, 0, lastDay)).ToTicks() <
           clock.LocalDate(clock.UtcNowTicks()).ToTicks();
}
