#pragma once

#include <cstdint>

// The wall-clock rules of the economy over Clock::Current(): cooldowns in real seconds from a stored
// moment, and whether a new local calendar day has begun since one. Moments are file-time ticks.
class TimeManager
{
public:
    TimeManager() = delete;

    // Now as file-time ticks.
    static std::int64_t Now();
    // True while now is before cdStartTime + cooldown seconds.
    static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whole seconds of the cooldown left, truncated toward zero; negative once it has passed.
    static int RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    // True when the local calendar date of the moment is before today's local date.
    static bool AnotherDay(std::int64_t ticks);
};
