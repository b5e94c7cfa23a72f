// What the shop's save of the owned counts costs beside one plain save of a store of the same size:
// four arrays of 300 items in one batch must stay about one save, not one save per element (604).
#include "bench/BenchStore.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/ShopManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Owned counts of the given number of items, saved once so the store holds every key already.
void Own(int count)
{
    ShopManager::LoadBI();
    for (int i = 0; i < count; ++i)
        ShopManager::BoughtItemsCoins.Set(100 + i, 1 + i % 30);
    ShopManager::SaveBI();
}

void BM_SaveBI(benchmark::State& state)
{
    HeadlessRunner runner;
    BenchStore store{"shopbench"};
    Own(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ShopManager::SaveBI();
    state.SetLabel(std::to_string(KeyValueStore::Shared().SerializedText().size()) + " bytes");
}

// One save of the very store BM_SaveBI writes: the floor it is measured against.
void BM_PlainSaveOfTheSameStore(benchmark::State& state)
{
    HeadlessRunner runner;
    BenchStore store{"shopbench"};
    Own(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!KeyValueStore::Shared().Save())
            state.SkipWithError("save failed");
    state.SetLabel(std::to_string(KeyValueStore::Shared().SerializedText().size()) + " bytes");
}
} // namespace

BENCHMARK(BM_SaveBI)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSaveOfTheSameStore)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
