#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/core/StashManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The sector grid over the 1 km city (10 x 10 sectors of 100 m) and the stash switching street
// furniture with it: the update when nothing changes, when the viewer crosses a sector line walking
// and at 20 m/s (the look-ahead block), the active-sector query, and the stash's set-up.
namespace
{
// A viewer walking east and back across the line between sectors 55 and 56.
const Vector3 OnTheLine{100.0f, 0.0f, 50.0f};

// Counts the sectors switched on, to show that each timed update really switched some.
class SwitchCounter : public Component
{
public:
    void Activated(const std::vector<int>& sectors) { switched += static_cast<double>(sectors.size()); }

    double switched = 0.0;
};

struct SectorWorld
{
    explicit SectorWorld(int props)
    {
        Scene& scene = runner.GetScene();
        viewer.SetTag(Camera::MainCameraTag);
        viewer.AddComponent<Camera>();
        viewer.GetTransform().SetPosition(OnTheLine - Vector3::Right);
        grid = &scene.CreateGameObject("Sectors").AddComponent<SectorManager>();
        counter = &scene.CreateGameObject("Counter").AddComponent<SwitchCounter>();
        grid->AddOnActivateListener(*counter, &SwitchCounter::Activated);
        GameObject& stashObject = scene.CreateGameObject("Stash");
        stash = &stashObject.AddComponent<StashManager>();
        Random random(7);
        for (int i = 0; i < props; ++i)
        {
            GameObject& prop = scene.CreateGameObject("Bin");
            prop.GetTransform().SetPosition(
                Vector3(random.Range(-499.0f, 499.0f), 0.5f, random.Range(-499.0f, 499.0f)));
            prop.AddComponent<BoxCollider>();
            prop.AddComponent<PseudoDynamicObject>();
            stash->ObjectsToManage.push_back(&prop);
        }
    }

    // The stash's set-up runs before the first step, the first sector update in it. A step as long as
    // the period then leaves the timer's countdown at 0, so each update below reads the period it set
    // as the time since the one before.
    void SetUp()
    {
        runner.SetFixedDeltaTime(grid->SectorUpdateTime);
        runner.StepPhysics(1);
    }

    HeadlessRunner runner;
    GameObject& viewer = runner.GetScene().CreateGameObject("Viewer");
    SectorManager* grid = nullptr;
    SwitchCounter* counter = nullptr;
    StashManager* stash = nullptr;
};

void BM_SectorUpdate_Stay(benchmark::State& state)
{
    SectorWorld world(0);
    world.SetUp();
    for (auto _ : state)
        world.grid->UpdateSectors();
}
BENCHMARK(BM_SectorUpdate_Stay)->Name("BM_SectorUpdate/Stay");

// Each update finds the viewer on the other side of the line, as far as the speed carries it in the
// period since the last update.
void CrossTheLine(benchmark::State& state, float speed)
{
    SectorWorld world(static_cast<int>(state.range(0)));
    world.SetUp();
    Transform& viewer = world.viewer.GetTransform();
    float side = 1.0f;
    for (auto _ : state)
    {
        side = -side;
        viewer.SetPosition(OnTheLine + Vector3::Right * (side * speed * world.grid->GetUpdateTime() * 0.5f));
        world.grid->UpdateSectors();
    }
    state.counters["sectorsOn"] =
        benchmark::Counter(world.counter->switched, benchmark::Counter::kAvgIterations);
}

void BM_SectorUpdate_Cross(benchmark::State& state)
{
    CrossTheLine(state, 5.0f);
}
BENCHMARK(BM_SectorUpdate_Cross)->Name("BM_SectorUpdate/Cross")->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SectorUpdate_Fast(benchmark::State& state)
{
    CrossTheLine(state, 20.0f);
}
BENCHMARK(BM_SectorUpdate_Fast)->Name("BM_SectorUpdate/Fast")->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_IsInActiveSector(benchmark::State& state)
{
    SectorWorld world(0);
    world.SetUp();
    const Vector3 points[] = {{50.0f, 0.0f, 50.0f}, {-120.0f, 0.0f, 40.0f}, {310.0f, 0.0f, -260.0f}};
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.grid->IsInActiveSector(points[i]));
        i = (i + 1) % 3;
    }
}
BENCHMARK(BM_IsInActiveSector);

void BM_StashSetUp(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<SectorWorld>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        world->SetUp();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StashSetUp)->Arg(2000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
