#include "game/core/CPUTest.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

// The processor test in a headless run, its scores collected.
class CPUTestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        test.SetDetectingTime(0.1f); // five physics steps
        test.SetEndTestingEvent([this](float score, PerformanceTest&) { scores.push_back(score); });
        test.Init();
    }

    HeadlessRunner runner;
    CPUTest& test = runner.GetScene().CreateGameObject("Cpu").AddComponent<CPUTest>();
    std::vector<float> scores;
};

// A clock whose stopwatch moves 10 ms each time it is read: every timed step lasts exactly 10 ms.
class TenMillisecondSteps final : public Clock
{
public:
    std::int64_t UtcNowTicks() const override { return UnixEpochTicks; }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return 0; }
    std::int64_t StopwatchTicks() const override { return reads += 10 * TicksPerMillisecond; }
    std::int64_t StopwatchFrequency() const override { return TicksPerSecond; }
    void SleepMs(int) override {}

private:
    mutable std::int64_t reads = 0;
};

TEST_F(CPUTestTest, TenMillisecondsAStepScoresEighty)
{
    TenMillisecondSteps clock;
    ScopedClock scope(clock);
    runner.StepPhysics(5);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FLOAT_EQ(scores[0], 80.0f);
    EXPECT_DOUBLE_EQ(test.GetMeanMilliseconds(), 10.0);
}

TEST_F(CPUTestTest, AStepThatTakesNoTimeScoresAHundred)
{
    runner.StepPhysics(5); // the headless clock stands still within a step
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FLOAT_EQ(scores[0], 100.0f);
}

struct InputCase
{
    const char* name;
    bool openPipe; // else closed
};

const InputCase InputCases[] = {{"Closed", false}, {"PipeThatNeverEnds", true}};

class CPUTestInput : public CPUTestTest, public testing::WithParamInterface<InputCase>
{
};

// The workload is a text of the game's own: a test reading the standard input would stop on a closed
// one or wait forever on a pipe nobody writes to.
TEST_P(CPUTestInput, TheWorkloadNeverTouchesTheStandardInput)
{
    int saved = ::dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    int pipeEnds[2] = {-1, -1};
    if (GetParam().openPipe)
    {
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::dup2(pipeEnds[0], STDIN_FILENO);
    }
    else
        ::close(STDIN_FILENO);

    runner.StepPhysics(5);

    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    for (int end : pipeEnds)
        if (end >= 0)
            ::close(end);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FLOAT_EQ(scores[0], 100.0f);
}

INSTANTIATE_TEST_SUITE_P(StandardInput, CPUTestInput, testing::ValuesIn(InputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CPUTestWorkload, IsSequenceLinesUnderHeadersMadeOnceFromAFixedSeed)
{
    const std::string& text = CPUTest::Workload();
    EXPECT_GE(text.size(), CPUTest::WorkloadBytes);
    EXPECT_EQ(text.front(), '>');
    EXPECT_EQ(text.find_first_not_of("acgt\n>sequence 0123456789"), std::string::npos);
    EXPECT_EQ(&CPUTest::Workload(), &text) << "built once";
}
