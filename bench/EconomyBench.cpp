#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/StatsManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A registry of the given number of items, looked up by ID as the equipment does in its slot loops.
void BM_GetItem(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& root = runner.GetScene().CreateGameObject("Items");
    ItemsManager& manager = root.AddComponent<ItemsManager>();
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Item" + std::to_string(i));
        object.GetTransform().SetParent(&root.GetTransform());
        object.AddComponent<GameItem>().ID = 100 + i;
    }
    manager.Init();
    int next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.GetItem(100 + next));
        next = (next + 7) % count;
    }
}
BENCHMARK(BM_GetItem)->Arg(60);

// A stat read from the shipped tables, as a weapon or a vehicle does when it sets itself up.
void BM_GetPlayerStat(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& hero = runner.GetScene().CreateGameObject("Hero");
    hero.SetActive(false);
    StatsManager& stats = hero.AddComponent<StatsManager>();
    stats.upgradeValues.asset = "data/UpgradeList.json";
    hero.SetActive(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.GetPlayerStat(StatsList::SharkAcceleration)); // the last row
}
BENCHMARK(BM_GetPlayerStat);
} // namespace

BENCHMARK_MAIN();
