/*
 * Times the object pool: a take and return pair in three variants, and whole frames of a scene
 * full of pooled objects beside those of an empty scene. Each benchmark owns a HeadlessRunner
 * whose scene holds the pool manager and the template. The pool is filled before the loop, so the
 * timings show reuse and not copying.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "game/core/IInitable.h"
#include "game/core/PoolManager.h"

#include <benchmark/benchmark.h>

namespace
{
// An empty component, which keeps the cost of the pool itself apart from that of component work.
class Crate : public Component
{
};

class Pooled : public Component, public IInitable
{
public:
    void Init() override { ++lives; }
    void DeInit() override {}

    int lives = 0;
};

// Stands for the owner of a taken object: its method is the callback the pool is given.
class Spawner : public Component
{
public:
    void Returned(GameObject&) { ++returns; }

    int returns = 0;
};

// A pool manager and a template (an inactive scene object) that carries the given components.
struct PoolWorld
{
    // The fold adds the listed component types in order. The result holds references into the
    // runner's scene, so the runner must outlive it; callers declare it first.
    template <typename... Components> static PoolWorld Make(HeadlessRunner& runner)
    {
        PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        GameObject& prefab = runner.GetScene().CreateGameObject("Crate");
        (prefab.AddComponent<Components>(), ...);
        prefab.SetActive(false);
        return PoolWorld{pools, prefab};
    }

    PoolManager& pools;
    GameObject& prefab;
};

template <typename... Components> void TakeAndReturn(benchmark::State& state, bool withCallback)
{
    HeadlessRunner runner;
    PoolWorld world = PoolWorld::Make<Components...>(runner);
    Spawner& spawner = runner.GetScene().CreateGameObject("Spawner").AddComponent<Spawner>();
    world.pools.InitPoolingPrefab(world.prefab, 4); // warmed: no take below makes a copy
    for (auto _ : state)
    {
        GameObject& copy = world.pools.GetFromPool(world.prefab, {1, 0, 1}, Quaternion::Identity);
        // Registered again after each take, so this variant times registration as well as the
        // return.
        if (withCallback)
            world.pools.AddBeforeReturnEvent(&copy, spawner, &Spawner::Returned);
        benchmark::DoNotOptimize(world.pools.ReturnToPool(&copy));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TakeReturn(benchmark::State& state)
{
    TakeAndReturn<Crate>(state, false);
}
BENCHMARK(BM_TakeReturn);

void BM_TakeReturnInitable(benchmark::State& state)
{
    TakeAndReturn<Crate, Pooled>(state, false);
}
BENCHMARK(BM_TakeReturnInitable);

void BM_TakeReturnCallback(benchmark::State& state)
{
    TakeAndReturn<Crate>(state, true);
}
BENCHMARK(BM_TakeReturnCallback);

void BM_EmptyScene(benchmark::State& state)
{
    // The baseline for the idle pool below: a frame with nothing added to the scene.
    HeadlessRunner runner;
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
}
BENCHMARK(BM_EmptyScene);

// Half the copies out, half vacant under their holder: neither kind is ever scheduled, so a frame
// costs what the pool manager's own physics step costs.
void BM_IdlePooled(benchmark::State& state)
{
    HeadlessRunner runner;
    PoolWorld world = PoolWorld::Make<Crate, Pooled>(runner);
    int count = static_cast<int>(state.range(0));
    world.pools.InitPoolingPrefab(world.prefab, count);
    // With 1,000 copies, 500 are taken and never returned.
    for (int i = 0; i < count / 2; ++i)
        world.pools.GetFromPool(world.prefab);
    // One untimed frame absorbs first-frame work left over from the setup.
    runner.Step(HeadlessRunner::DefaultDelta);
    for (auto _ : state)
        runner.Step(HeadlessRunner::DefaultDelta);
}
BENCHMARK(BM_IdlePooled)->Arg(1000);
} // namespace

BENCHMARK_MAIN();
