// What the profile's values cost: the tagged text of the biggest stored record both ways, a read
// of a stored value, and an array of bought items written in one save against one save per
// element, the price of writing the length and each element through its own store.
#include "bench/BenchStore.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/Loadout.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int ArrayLength = 50;

void BM_WriteLoadout(benchmark::State& state)
{
    Loadout loadout;
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = TesselSerializier::JSONSerialize(loadout);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(std::to_string(bytes) + " bytes");
}

void BM_ReadLoadout(benchmark::State& state)
{
    const std::string text = TesselSerializier::JSONSerialize(Loadout());
    for (auto _ : state)
        benchmark::DoNotOptimize(TesselSerializier::JSONDeserialize<Loadout>(text));
}

void BM_ResolveStoredInt(benchmark::State& state)
{
    BenchStore store{"profilebench"};
    BaseProfile::StoreValue(1234, "MoneyPlayerInfo");
    for (auto _ : state)
        benchmark::DoNotOptimize(BaseProfile::ResolveValue("MoneyPlayerInfo", 0));
}

void BM_StoreArrayInOneSave(benchmark::State& state)
{
    BenchStore store{"profilebench"};
    std::vector<int> items(ArrayLength, 101);
    for (auto _ : state)
        BaseProfile::StoreArray(items, "BoughtItemsKeys");
}

void BM_StoreArraySavingEachElement(benchmark::State& state)
{
    BenchStore store{"profilebench"};
    std::vector<int> items(ArrayLength, 101);
    for (auto _ : state)
    {
        BaseProfile::StoreValue(ArrayLength, "BoughtItemsKeysLength");
        for (int i = 0; i < ArrayLength; ++i)
            BaseProfile::StoreValue(items[static_cast<std::size_t>(i)],
                                    "BoughtItemsKeys" + std::to_string(i));
    }
}
} // namespace

BENCHMARK(BM_WriteLoadout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLoadout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveStoredInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreArrayInOneSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreArraySavingEachElement)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
