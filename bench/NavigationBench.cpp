// Navigation at city scale: the bake of a 1 km x 1 km city of 2,000 building boxes on flat ground,
// tiled (as the game bakes it, carvable) beside one whole-city tile, and path queries between random
// street points of the tiled mesh.
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshWorld.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
constexpr float CitySize = 1000.0f;
constexpr int BlocksX = 50; // 50 x 40 blocks, one building each
constexpr int BlocksZ = 40;
constexpr int QueryCount = 1000;
constexpr unsigned Seed = 7;
constexpr int CityTileSize = 128; // cells: 38.4 m tiles

std::vector<NavMeshBuildSource> City()
{
    std::mt19937 random(Seed);
    std::uniform_real_distribution<float> footprint(0.45f, 0.8f); // share of the block, the rest is street
    std::uniform_real_distribution<float> height(8.0f, 60.0f);
    std::vector<NavMeshBuildSource> sources;
    sources.push_back(
        NavMeshBuildSource::Box({0.0f, -0.5f, 0.0f}, {CitySize, 1.0f, CitySize}, NavMeshAreas::Walkable));
    float blockX = CitySize / BlocksX;
    float blockZ = CitySize / BlocksZ;
    for (int z = 0; z < BlocksZ; ++z)
        for (int x = 0; x < BlocksX; ++x)
        {
            float tall = height(random);
            Vector3 center(-CitySize * 0.5f + (x + 0.5f) * blockX, tall * 0.5f,
                           -CitySize * 0.5f + (z + 0.5f) * blockZ);
            Vector3 size(blockX * footprint(random), tall, blockZ * footprint(random));
            sources.push_back(NavMeshBuildSource::Box(center, size, NavMeshAreas::Walkable));
        }
    return sources;
}

NavMeshBuildSettings CitySettings(int tileSize)
{
    NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    settings.cellHeight = 0.2f;
    settings.tileSize = tileSize;
    return settings;
}

void BakeCity(benchmark::State& state, int tileSize)
{
    std::vector<NavMeshBuildSource> sources = City();
    for (auto _ : state)
    {
        NavMeshWorld world;
        bool baked = world.Bake(sources, CitySettings(tileSize));
        benchmark::DoNotOptimize(baked);
        if (!baked)
            state.SkipWithError("the city did not bake");
    }
}

void BM_BakeTiled(benchmark::State& state)
{
    BakeCity(state, CityTileSize);
}

void BM_BakeSingleTile(benchmark::State& state)
{
    BakeCity(state, 0);
}

// Street points: roofs are walkable too, but only the streets connect.
std::vector<Vector3> StreetPoints(const NavMeshWorld& world, int count)
{
    std::mt19937 random(Seed + 1);
    std::uniform_real_distribution<float> coordinate(-CitySize * 0.5f, CitySize * 0.5f);
    std::vector<Vector3> points;
    while (static_cast<int>(points.size()) < count)
    {
        NavMeshHit hit;
        if (world.SamplePosition({coordinate(random), 0.0f, coordinate(random)}, hit, 2.0f,
                                 NavMeshAreas::AllAreas) &&
            hit.position.y < 1.0f)
            points.push_back(hit.position);
    }
    return points;
}

void BM_PathQuery(benchmark::State& state)
{
    NavMeshWorld world;
    if (!world.Bake(City(), CitySettings(CityTileSize)))
    {
        state.SkipWithError("the city did not bake");
        return;
    }
    std::vector<Vector3> points = StreetPoints(world, QueryCount * 2);
    int complete = 0;
    double totalLength = 0.0;
    NavMeshPath path;
    for (auto _ : state)
        for (int query = 0; query < QueryCount; ++query)
        {
            world.CalculatePath(points[query * 2], points[query * 2 + 1], NavMeshAreas::AllAreas, path);
            complete += path.GetStatus() == NavMeshPathStatus::PathComplete;
            for (size_t i = 1; i < path.GetCorners().size(); ++i)
                totalLength += Vector3::Distance(path.GetCorners()[i - 1], path.GetCorners()[i]);
        }
    state.counters["PerQuery"] = benchmark::Counter(
        QueryCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Metres on average: the search trades path length for speed, so both are watched.
    state.counters["Length"] = benchmark::Counter(totalLength / state.iterations() / QueryCount);
    state.counters["Complete"] =
        benchmark::Counter(static_cast<double>(complete) / state.iterations() / QueryCount);
}
} // namespace

// Wall time: the tiled bake rasterises on several threads.
BENCHMARK(BM_BakeTiled)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BakeSingleTile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
