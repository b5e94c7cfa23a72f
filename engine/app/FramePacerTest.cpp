#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PacingCase
{
    const char* name;
    bool paced;
    int refreshRate; // Hz; 0 where the display reports none
    bool adaptiveTaken;
    bool vsyncTaken;
    FramePacer::Mode mode;
    int intervalInForce; // the last swap interval asked for
};

// Each row is a display the game may meet; a wrong row either burns a core on a real screen or
// stalls a virtual one.
const PacingCase PacingCases[] = {
    {"AdaptiveWhereOffered", true, 60, true, true, FramePacer::Mode::AdaptiveVSync, -1},
    {"PlainVSyncWithoutAdaptive", true, 144, false, true, FramePacer::Mode::VSync, 1},
    {"SleepCapWithoutVSync", true, 60, false, false, FramePacer::Mode::SleepCap, 0},
    {"VirtualDisplayRunsUnpaced", true, 0, true, true, FramePacer::Mode::Unpaced, 0},
    {"UnpacedWhenAskedEvenWithVSync", false, 60, true, true, FramePacer::Mode::Unpaced, 0},
};

class FramePacerChoice : public testing::TestWithParam<PacingCase>
{
};

TEST_P(FramePacerChoice, TakesWhatTheDisplayOffers)
{
    const PacingCase& display = GetParam();
    std::vector<int> asked;
    auto trySwapInterval = [&](int interval) {
        asked.push_back(interval);
        return interval == 0 || (interval == -1 && display.adaptiveTaken) ||
               (interval == 1 && display.vsyncTaken);
    };

    const FramePacer::Mode mode = FramePacer::Choose(display.paced, display.refreshRate, trySwapInterval);

    EXPECT_EQ(mode, display.mode);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), display.intervalInForce);
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerChoice, testing::ValuesIn(PacingCases),
                         [](const auto& info) { return std::string(info.param.name); });
