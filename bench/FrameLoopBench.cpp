/*
 * Times single frames of a headless runner under different loads: an empty scene, many components
 * that do no work, many that override OnUpdate, many suspended routines, and a small prop copied
 * and destroyed each frame. Each benchmark builds its own runner and fills its scene before the
 * timed loop, so setup is not measured, and steps by the same default delta, which keeps the
 * results comparable.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

#include <benchmark/benchmark.h>

namespace
{
class Idle : public Component
{
};

// Runs during static initialisation, before main, so the name is registered by the time
// PropTemplate refers to "Idle".
const bool idleType = ComponentTypes::Register<Idle>("Idle");

class Ticker : public Component
{
public:
    int ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

// The coroutine keeps a reference to the counter, so the counter must outlive its last resume.
Routine Forever(int& resumes)
{
    while (true)
    {
        // Waiting comes before counting, so a routine's run up to its first wait adds nothing.
        co_await Wait::Frame();
        ++resumes;
    }
}

void BM_EmptyScene(benchmark::State& state)
{
    HeadlessRunner runner;
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
}
BENCHMARK(BM_EmptyScene);

void BM_IdleObjects(benchmark::State& state)
{
    HeadlessRunner runner;
    for (int i = 0; i < state.range(0); ++i)
        runner.GetScene().CreateGameObject("Idle").AddComponent<Idle>();
    runner.Step(HeadlessRunner::DefaultDelta); // starts them and probes their class once
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
}
BENCHMARK(BM_IdleObjects)->Arg(10000);

void BM_UpdateComponents(benchmark::State& state)
{
    HeadlessRunner runner;
    Ticker* last = nullptr;
    for (int i = 0; i < state.range(0); ++i)
        last = &runner.GetScene().CreateGameObject("Ticker").AddComponent<Ticker>();
    runner.Step(HeadlessRunner::DefaultDelta);
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
    // Reading one ticker's count after the loop makes its updates an observable result.
    benchmark::DoNotOptimize(last->ticks);
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

void BM_Routines(benchmark::State& state)
{
    HeadlessRunner runner;
    Idle& owner = runner.GetScene().CreateGameObject("Owner").AddComponent<Idle>();
    int resumes = 0;
    for (int i = 0; i < state.range(0); ++i)
        owner.StartRoutine(Forever(resumes));
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_Routines)->Arg(1000);

// A root and nine children, each with one component: a small prop.
const char* const PropTemplate = R"({"components": [{"type": "Idle"}], "children": [
    {"name": "A", "components": [{"type": "Idle"}]}, {"name": "B", "components": [{"type": "Idle"}]},
    {"name": "C", "components": [{"type": "Idle"}]}, {"name": "D", "components": [{"type": "Idle"}]},
    {"name": "E", "components": [{"type": "Idle"}]}, {"name": "F", "components": [{"type": "Idle"}]},
    {"name": "G", "components": [{"type": "Idle"}]}, {"name": "H", "components": [{"type": "Idle"}]},
    {"name": "I", "components": [{"type": "Idle"}]}]})";

void BM_InstantiateDestroy(benchmark::State& state)
{
    HeadlessRunner runner;
    Template* prop =
        runner.GetRuntime().GetService<Templates>().Add("Prop", JsonReader::Read(PropTemplate).value);
    // An iteration covers the copy, the destroy request and a whole frame; BM_EmptyScene gives the
    // frame's own share.
    for (auto _ : state)
    {
        GameObject* copy = Instantiate(prop);
        Object::Destroy(copy);
        runner.Step(HeadlessRunner::DefaultDelta); // the destruction happens at the end of the frame
    }
}
BENCHMARK(BM_InstantiateDestroy);
} // namespace

BENCHMARK_MAIN();
