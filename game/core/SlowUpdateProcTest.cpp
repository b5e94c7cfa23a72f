#include "game/core/SlowUpdateProc.h"

#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Ticks its timer in every physics step and writes down when the work ran and what DeltaTime read.
class SlowTicker : public Component
{
public:
    void Use(float period)
    {
        proc = SlowUpdateProc([this] { Ran(); }, period);
    }

    SlowUpdateProc proc{nullptr, 1.0f};
    std::vector<int> runSteps;
    std::vector<float> deltas;

protected:
    void OnFixedUpdate() override
    {
        ++step;
        proc.ProceedOnFixedUpdate();
    }

private:
    void Ran()
    {
        runSteps.push_back(step);
        deltas.push_back(proc.DeltaTime());
    }

    int step = 0;
};

struct PeriodCase
{
    const char* name;
    float period;
    std::vector<int> runSteps;
    std::vector<float> deltas;
};

// Steps of 0.25 s, nine of them; every number is binary-exact. The rows catch a countdown that starts
// at the period (no run at step 1), one that resets instead of carrying the overshoot (3/8 s would run
// at 1, 3, 5, 7, 9) and a catch-up loop that runs several times in one step.
const PeriodCase PeriodCases[] = {
    {"WholeSeconds", 1.0f, {1, 5, 9}, {1.0f, 1.0f, 1.0f}},
    {"OvershootCarried", 0.375f, {1, 3, 4, 6, 7, 9}, {0.375f, 0.5f, 0.375f, 0.5f, 0.375f, 0.5f}},
    {"ShorterThanStep",
     0.125f,
     {1, 2, 3, 4, 5, 6, 7, 8, 9},
     {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.125f}},
};

class SlowUpdatePeriods : public testing::TestWithParam<PeriodCase>
{
protected:
    HeadlessRunner runner;
};

TEST_P(SlowUpdatePeriods, RunsAtOnceThenEveryPeriodOfPhysicsTime)
{
    runner.SetFixedDeltaTime(0.25f);
    SlowTicker& ticker = runner.GetScene().CreateGameObject("Ticker").AddComponent<SlowTicker>();
    ticker.Use(GetParam().period);

    runner.StepPhysics(9);

    EXPECT_EQ(ticker.runSteps, GetParam().runSteps);
    EXPECT_EQ(ticker.deltas, GetParam().deltas);
}

INSTANTIATE_TEST_SUITE_P(Steps, SlowUpdatePeriods, testing::ValuesIn(PeriodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlowUpdateProcTest, NewPeriodCountsFromTheNextRun)
{
    HeadlessRunner runner;
    runner.SetFixedDeltaTime(0.25f);
    SlowTicker& ticker = runner.GetScene().CreateGameObject("Ticker").AddComponent<SlowTicker>();
    ticker.Use(1.0f);
    runner.StepPhysics(2); // ran at step 1, 0.5 s left

    ticker.proc.SetUpdateTime(0.25f);
    runner.StepPhysics(7);

    // The half second already wound up still runs out at step 5; from there the new period holds.
    EXPECT_EQ(ticker.runSteps, (std::vector<int>{1, 5, 6, 7, 8, 9}));
}
} // namespace
