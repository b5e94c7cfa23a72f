#include "engine/app/HeadlessRunner.h"
#include "engine/ui/Text.h"
#include "game/core/CPUTest.h"
#include "game/core/LocalizationText.h"
#include "game/core/TestProfileStore.h"

#include <benchmark/benchmark.h>

namespace
{
// One physics step of the processor test: what the device test times. Its workload is sized so this
// costs 2 to 5 ms on one core of a desktop machine.
void BM_CpuTestStep(benchmark::State& state)
{
    for (auto _ : state)
        CPUTest::RunPasses(27);
    state.SetLabel(std::to_string(CPUTest::WorkloadBytes) + " bytes a pass");
}
BENCHMARK(BM_CpuTestStep)->Unit(benchmark::kMillisecond);

// A frame of a menu's placed texts, each comparing its text with the table's and keeping it.
void BM_LocalizationTexts(benchmark::State& state)
{
    HeadlessRunner runner;
    TestProfileStore profile("localization-bench");
    const char* keys[] = {"Menu.Play", "Menu.Title", "Quality.Low", "DeviceTest.Weak"};
    for (int index = 0; index < state.range(0); ++index)
    {
        GameObject& label = runner.GetScene().CreateGameObject("Label");
        label.AddComponent<Text>();
        label.AddComponent<LocalizationText>().SetKey(keys[index % 4]);
    }
    runner.Step();
    for (auto _ : state)
        runner.Step();
}
BENCHMARK(BM_LocalizationTexts)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
