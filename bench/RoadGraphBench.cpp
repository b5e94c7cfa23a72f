#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "game/core/SectorManager.h"
#include "game/population/TrafficManager.h"
#include "game/ui/GPSManager.h"

#include <benchmark/benchmark.h>

#include <vector>

// The traffic's use of the city's road maps: reading and filing both committed maps (one frame of the
// traffic manager's start), moving a car or a walker on to its next segment and lane, and finding the
// nearest sidewalk point.
namespace
{
// The sector grid and the GPS the traffic manager files into and hands to, as in the game scene.
struct TrafficWorld
{
    TrafficWorld()
    {
        scene.CreateGameObject("SectorManager").AddComponent<SectorManager>();
        scene.CreateGameObject("GPSManager").AddComponent<GPSManager>();
    }

    TrafficManager& AddManager()
    {
        GameObject& object = scene.CreateGameObject("TrafficManager");
        object.SetActive(false);
        TrafficManager& manager = object.AddComponent<TrafficManager>();
        manager.RoadLineSize = 3.5f;
        manager.SerializedMapForVehicle = "data/VehicleRoadMap.json";
        manager.SerializedMapForPedestrian = "data/PedestrianRoadMap.json";
        object.SetActive(true);
        return manager;
    }

    TrafficManager& StartedManager()
    {
        TrafficManager& manager = AddManager();
        manager.AwakeDeferred();
        return manager;
    }

    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
};

void BM_RoadMapRead(benchmark::State& state)
{
    TrafficWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        TrafficManager& manager = world.AddManager();
        state.ResumeTiming();
        manager.AwakeDeferred();
        state.PauseTiming();
        if (!manager.IsAwaked())
            state.SkipWithError("the committed maps did not read");
        Object::DestroyImmediate(manager.GetGameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoadMapRead)->Unit(benchmark::kMillisecond);

// Movers spread over a map, each stepped on to its next segment and its lane's ends computed.
void RouteQuery(benchmark::State& state, bool walkers)
{
    TrafficWorld world;
    TrafficManager& manager = world.StartedManager();
    const std::vector<RoadPoint*>& points = walkers ? manager.GetSidewalkPoints() : manager.GetRoadPoints();
    struct Mover
    {
        RoadPoint* from;
        RoadPoint* to;
        int line;
    };
    std::vector<Mover> movers;
    for (RoadPoint* point : points)
        movers.push_back({point, manager.BestDestinationPoint(*point), 1});
    std::size_t next = 0;
    for (auto _ : state)
    {
        Mover& mover = movers[next];
        next = (next + 1) % movers.size();
        manager.GetNextRoute(mover.from, mover.to, mover.line);
        Vector3 start;
        Vector3 end;
        if (walkers)
            manager.CalcTargetSidewalkPoint(*mover.from, *mover.to, mover.line, start, end);
        else
            manager.CalcTargetPoint(*mover.from, *mover.to, mover.line, start, end);
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(end);
    }
}

void BM_RouteQuery(benchmark::State& state)
{
    RouteQuery(state, state.range(0) != 0);
}
BENCHMARK(BM_RouteQuery)->ArgName("walkers")->Arg(0)->Arg(1);

void BM_FindClosestPedestrianPoint(benchmark::State& state)
{
    TrafficWorld world;
    TrafficManager& manager = world.StartedManager();
    Random random(7);
    std::vector<Vector3> places;
    for (int i = 0; i < 1024; ++i)
        places.emplace_back(random.Range(-480.0f, 400.0f), 0.0f, random.Range(-480.0f, 480.0f));
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.FindClosestPedestrianPoint(places[next]));
        next = (next + 1) % places.size();
    }
}
BENCHMARK(BM_FindClosestPedestrianPoint);
} // namespace

BENCHMARK_MAIN();
