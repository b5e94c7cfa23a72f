#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/HeroTestKit.h"
#include "game/character/SurfaceSensor.h"

#include <benchmark/benchmark.h>

// The hero running down a street: one physics step with his Move, the animator's evaluation in the
// step, the surface check and the anti-tunnelling guard. Heap allocations are counted, those of the
// surface check on their own: it casts into a fixed buffer and must allocate nothing.

namespace
{
constexpr float Step = 0.02f;

void BM_HeroBodyStep(benchmark::State& state)
{
    HeadlessRunner runner;
    HeroOnGround hero(runner, Vector3(0, 0, -90));
    hero.hero.AddComponent<DontGoThroughThings>();
    hero.Walk(Vector3::Forward, true);
    runner.Step(50, Step); // up to speed
    SurfaceSensor& sensor = *hero.driver.surfaceSensor.Get();
    long steps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        runner.StepPhysics(1);
        ++steps;
        if (hero.hero.GetTransform().GetPosition().z > 90.0f)
        {
            state.PauseTiming();
            hero.hero.SetActive(false);
            hero.hero.GetTransform().SetPosition(Vector3(0, 0, -90));
            hero.hero.SetActive(true);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
    const long checkBefore = AllocationCounter::Count();
    for (int check = 0; check < 1000; ++check)
        sensor.CheckSurface();
    state.counters["surfaceCheckAllocs"] = static_cast<double>(AllocationCounter::Count() - checkBefore);
}
BENCHMARK(BM_HeroBodyStep)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
