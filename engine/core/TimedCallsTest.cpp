/*
 * Checks the timing, cancelling and refusal of timed calls by stepping a headless runner in frames
 * of 0.02 s and reading what a recording component received. The fixture builds a runner, an
 * object and the component anew for each test. Repeating calls run through one parameterized test
 * fed by a table; the other tests each follow one rule, the last of them for SendMessage, which
 * finds methods through the same list.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Spinner : public Component
{
public:
    std::vector<float> spins; // the time of each call
    std::vector<int> counts;

    // Only names listed here can be reached by Invoke or SendMessage; the strings are what the
    // tests pass.
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Spin", &Spinner::Spin);
        methods.Add("Count", &Spinner::Count);
    }

    void Spin() { spins.push_back(Time::CurrentTime()); }
    void Count(int value) { counts.push_back(value); }
};

class TimedCallsTest : public testing::Test
{
protected:
    // Members are initialized in this order, and each later one needs the one before it.
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Spinner");
    Spinner& spinner = object.AddComponent<Spinner>();
};

struct RepeatCase
{
    const char* name;
    float firstDelay;
    float period;
    int frames; // of 0.02 s
    // The expected total after all frames. Fifty frames reach 1.0 s, so 0.5, 0.6 and on to 1.0
    // make 6; two frames reach 0.04 s, so 0, 0.005 and on to 0.04 make 9.
    int calls;
};

// The spinner's rhythm (0.5 s, then every 0.1 s) and the edges around it: a first delay of 0 calls in
// the first frame, and a period shorter than a frame still calls once per period of total time.
const RepeatCase RepeatCases[] = {
    {"BeforeTheFirstDelay", 0.5f, 0.1f, 24, 0},
    {"AtTheFirstDelay", 0.5f, 0.1f, 25, 1},
    {"ThenEveryPeriod", 0.5f, 0.1f, 50, 6},
    {"FirstDelayZeroCallsAtOnce", 0.0f, 0.1f, 1, 1},
    {"PeriodShorterThanAFrameCatchesUp", 0.0f, 0.005f, 2, 9},
};

class TimedCallsRepeat : public TimedCallsTest, public testing::WithParamInterface<RepeatCase>
{
};
} // namespace

TEST_P(TimedCallsRepeat, FollowTotalScaledTime)
{
    spinner.InvokeRepeating("Spin", GetParam().firstDelay, GetParam().period);
    runner.Step(GetParam().frames, 0.02f);
    EXPECT_EQ(static_cast<int>(spinner.spins.size()), GetParam().calls);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rhythm, TimedCallsRepeat, testing::ValuesIn(RepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedCallsTest, SingleCallFiresOnceAfterItsDelay)
{
    spinner.Invoke("Spin", 0.1f);
    EXPECT_TRUE(spinner.IsInvoking("Spin"));
    // Four frames reach 0.08 s, just short of the delay; the fifth makes the call, and the rest
    // would show a second one.
    runner.Step(4, 0.02f);
    EXPECT_TRUE(spinner.spins.empty());
    runner.Step(10, 0.02f);
    ASSERT_EQ(spinner.spins.size(), 1u);
    EXPECT_FLOAT_EQ(spinner.spins[0], 0.1f);
    EXPECT_FALSE(spinner.IsInvoking());
}

TEST_F(TimedCallsTest, StopWithDeactivationAndAtTimeScaleZeroButNotWithDisable)
{
    spinner.InvokeRepeating("Spin", 0.02f, 0.02f);
    spinner.SetEnabled(false);
    runner.Step(2, 0.02f);
    EXPECT_EQ(spinner.spins.size(), 2u) << "a disabled component keeps its timed calls";

    runner.SetTimeScale(0.0f);
    runner.Step(2, 0.02f);
    EXPECT_EQ(spinner.spins.size(), 2u) << "scaled time stands still";
    // Time must run again before the next part, or the missing calls would prove nothing about
    // deactivation.
    runner.SetTimeScale(1.0f);

    object.SetActive(false);
    // Switched back on at once, to show that a cancelled repeat does not resume.
    object.SetActive(true);
    runner.Step(2, 0.02f);
    EXPECT_EQ(spinner.spins.size(), 2u) << "deactivation cancelled it";
    EXPECT_FALSE(spinner.IsInvoking("Spin"));
}

TEST_F(TimedCallsTest, CancelByNameLeavesOtherNames)
{
    spinner.Invoke("Spin", 0.02f);
    spinner.Invoke("Count", 0.02f);
    spinner.CancelInvoke("Spin");
    runner.Step(2, 0.02f);
    EXPECT_TRUE(spinner.spins.empty());
    EXPECT_EQ(spinner.counts, (std::vector<int>{0})) << "a one-argument method gets its default";
}

TEST_F(TimedCallsTest, UnknownMethodAndBadPeriodAreRefusedWithALog)
{
    LogCapture capture;
    spinner.Invoke("Spinn", 0.1f);
    // TimedCalls takes a period of 0 as a single call, so this refusal has to come before the
    // request reaches it.
    spinner.InvokeRepeating("Spin", 0.0f, 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lists no method 'Spinn'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "must be positive"));
    EXPECT_FALSE(spinner.IsInvoking());
}

TEST_F(TimedCallsTest, SendMessageReachesEveryListingComponent)
{
    // A second component of the same type, so that stopping at the first receiver would fail the
    // test.
    Spinner& second = object.AddComponent<Spinner>();
    object.SendMessage("Count", 7);
    EXPECT_EQ(spinner.counts, (std::vector<int>{7}));
    EXPECT_EQ(second.counts, (std::vector<int>{7}));

    LogCapture capture;
    object.SendMessage("Explode");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SendMessage 'Explode' to 'Spinner' has no receiver"));
}
