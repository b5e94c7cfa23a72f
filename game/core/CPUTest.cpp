/*
 * Measures how long a fixed text workload takes and turns the mean into a score. Init clears the
 * last measurement and starts a new one; OnFixedUpdate then times one batch of passes per physics
 * step and updates the mean, until the countdown runs out and EndTesting reports the score. The
 * text is built on first use and shared by all passes.
 */
#include "game/core/CPUTest.h"

#include "engine/app/Regex.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/Variants.h"

#include <numeric>

static const bool cpuTestType = ComponentTypes::Register<CPUTest>("CPUTest");

namespace
{
constexpr std::uint32_t WorkloadSeed = 20251;
constexpr std::size_t LineLength = 60;
constexpr std::size_t LinesPerHeader = 16;
constexpr float PassesPerCount = 0.27f;
} // namespace

const std::string& CPUTest::Workload()
{
    static const std::string text = [] {
        Random random(WorkloadSeed);
        const char bases[] = {'a', 'c', 'g', 't'};
        std::string made;
        made.reserve(WorkloadBytes + LineLength);
        std::size_t line = 0;
        // The size is tested between lines, so the text ends on a whole line and may run somewhat
        // past WorkloadBytes.
        while (made.size() < WorkloadBytes)
        {
            if (line % LinesPerHeader == 0)
                made += ">sequence " + std::to_string(line / LinesPerHeader + 1) + "\n";
            for (std::size_t i = 0; i < LineLength; ++i)
                made += bases[random.Range(0, 4)];
            made += '\n';
            ++line;
        }
        return made;
    }();
    return text;
}

void CPUTest::RunPasses(int passes)
{
    // The header alternative takes a '>' line together with its break; the second one takes the
    // breaks of the other lines.
    const Regex headersAndBreaks(">.*\n|\n");
    for (int pass = 0; pass < passes; ++pass)
    {
        std::string stripped = headersAndBreaks.Replace(Workload(), "");
        std::vector<std::string> variants = Variants::variantsCopy();
        // Kept from being optimised away: the work must really happen.
        if (stripped.empty() || variants.empty())
            Log::Error("CPUTest: the workload came out empty");
    }
}

float CPUTest::Score(double meanMilliseconds)
{
    // There is no clamp: a mean of 50 ms scores 0 and a longer one goes below it.
    return static_cast<float>(100.0 - 2.0 * meanMilliseconds);
}

void CPUTest::Reflect(FieldVisitor& visitor)
{
    PerformanceTest::Reflect(visitor);
    visitor.Field("count", count);
}

void CPUTest::Init()
{
    PerformanceTest::Init();
    countdown = detectingTime;
    stepTimes.clear();
    mean = 0.0;
    running = true;
}

void CPUTest::EndTesting()
{
    // Cleared before the event goes out, so a handler that calls Init again leaves the test
    // running.
    running = false;
    float score = Score(mean);
    Log::Info("CPUTest: ", score, " (", mean, " ms a step)");
    CallEndTestingEvent(score, *this);
}

void CPUTest::OnFixedUpdate()
{
    if (!running || IsEnd())
        return;
    Stopwatch stopwatch;
    stopwatch.Start();
    // The cast cuts the fraction off: a count of 10 gives 2.7 and so 2 passes, and a count of 3
    // gives none.
    RunPasses(static_cast<int>(count * PassesPerCount));
    stopwatch.Stop();
    stepTimes.push_back(stopwatch.ElapsedMilliseconds());
    mean = std::accumulate(stepTimes.begin(), stepTimes.end(), 0.0) / static_cast<double>(stepTimes.size());
    // Counts physics time, not the time measured, so the number of steps is the same on a slow
    // machine as on a fast one.
    countdown -= Time::FixedDeltaTime();
    if (countdown <= 0.0f)
        EndTesting();
}
