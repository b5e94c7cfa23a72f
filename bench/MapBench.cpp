#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SectorManager.h"
#include "game/population/TrafficManager.h"
#include "game/ui/AdvancedGPSRenderer.h"
#include "game/ui/AlgorithmDijkstra.h"
#include "game/ui/GPSCalculator.h"
#include "game/ui/GPSManager.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/MiniMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The maps' work per frame and per route: a GPS route over the city's vehicle map (a new goal, a
// cached pair, a new start alone), the ribbon rebuilt for a long route, and a frame of the mini-map
// with its marks.
namespace
{
// The committed vehicle map, read and filed by the traffic manager as in the game scene, and handed
// to the route finder.
struct CityGraph
{
    CityGraph()
    {
        scene.CreateGameObject("SectorManager").AddComponent<SectorManager>();
        scene.CreateGameObject("GPSManager").AddComponent<GPSManager>();
        GameObject& object = scene.CreateGameObject("TrafficManager");
        object.SetActive(false);
        TrafficManager& manager = object.AddComponent<TrafficManager>();
        manager.RoadLineSize = 3.5f;
        manager.SerializedMapForVehicle = "data/VehicleRoadMap.json";
        manager.SerializedMapForPedestrian = "data/PedestrianRoadMap.json";
        object.SetActive(true);
        manager.AwakeDeferred();
        points = manager.GetRoadPoints();
        GPSCalculator::Init(points);
        finder.Init(points, false);
    }

    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    std::vector<RoadPoint*> points;
    AlgorithmDijkstra finder;
};

// Corners of the 1000 m city, well inside its ring road.
const Vector3 SouthWest(-420, 0, -420);
const Vector3 NorthEast(420, 0, 420);
const Vector3 NorthWest(-420, 0, 420);

// 0: a new goal each time, the whole advanced route (labelling, path, positions); 1: the path of a
// cached pair; 2: the path for a new start to the labelled goal (the chain walked again); 3: the whole
// advanced route for a cached pair, what the GPS pays at each check of an unchanged route.
void BM_GpsRoute(benchmark::State& state)
{
    CityGraph city;
    const int kind = static_cast<int>(state.range(0));
    RoadPoint* starts[2] = {GPSCalculator::GetNearestNodeBySectors(SouthWest),
                            GPSCalculator::GetNearestNodeBySectors(Vector3(-420, 0, 0))};
    RoadPoint* goal = GPSCalculator::GetNearestNodeBySectors(NorthEast);
    GPSCalculator::Positions positions;
    std::size_t iteration = 0;
    for (auto _ : state)
    {
        const bool odd = (iteration++ & 1u) != 0;
        if (kind == 0)
            GPSCalculator::CalculateAdvancedPath(SouthWest, odd ? NorthEast : NorthWest, positions,
                                                 city.finder);
        else if (kind == 3)
            GPSCalculator::CalculateAdvancedPath(SouthWest, NorthEast, positions, city.finder);
        else
            benchmark::DoNotOptimize(city.finder.GetPath(kind == 2 && odd ? starts[1] : starts[0], goal));
        benchmark::DoNotOptimize(positions);
    }
    if ((kind == 0 || kind == 3) && !positions)
        state.SkipWithError("no route across the city");
    if (!city.finder.GetLastPath())
        state.SkipWithError("no path across the city");
}
BENCHMARK(BM_GpsRoute)
    ->ArgName("newGoal0_cached1_newStart2_cachedRoute3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// A winding route of n positions, and the same shifted, so each call rebuilds the ribbon.
void BM_GpsRibbon(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Ribbon");
    object.AddComponent<MeshFilter>();
    object.AddComponent<MeshRenderer>();
    AdvancedGPSRenderer& ribbon = object.AddComponent<AdvancedGPSRenderer>();
    runner.Step(1, 1.0f / 60.0f);
    const int n = static_cast<int>(state.range(0));
    std::optional<std::vector<Vector3>> routes[2];
    for (int which = 0; which < 2; ++which)
    {
        routes[which].emplace();
        for (int i = 0; i < n; ++i)
            routes[which]->push_back(Vector3(10.0f * i, 0.0f, 30.0f * std::sin(0.2f * i) + 5.0f * which));
    }
    std::size_t iteration = 0;
    for (auto _ : state)
        ribbon.SetPositions(routes[iteration++ & 1u]);
}
BENCHMARK(BM_GpsRibbon)->Arg(200)->Unit(benchmark::kMicrosecond);

// One frame of a scene holding only the map following a moving hero and 50 marks round the city,
// half of them beyond the small map's view: the map, the icons and the edge arrows, game side (the
// null renderer draws nothing).
void BM_MiniMapFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& spaceObject = scene.CreateGameObject("WorldSpace");
    spaceObject.GetTransform().SetPosition(Vector3(0, -3, 0));
    spaceObject.AddComponent<RectTransform>().SetSizeDelta(Vector2(1000, 1000));
    GameObject& hero = scene.CreateGameObject("Hero");
    GameObject& mapObject = scene.CreateGameObject("MiniMap");
    mapObject.SetActive(false);
    GameObject& cameraObject = scene.CreateGameObject("MiniMapCamera");
    cameraObject.GetTransform().SetParent(&mapObject.GetTransform(), false);
    cameraObject.GetTransform().SetLocalPosition(Vector3(0, 200, 0));
    cameraObject.GetTransform().SetLocalEulerAngles(Vector3(90, 0, 0));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographic(true);
    MiniMap& map = mapObject.AddComponent<MiniMap>();
    map.Target = &hero;
    map.MiniMapCamera = &camera;
    map.WorldSpace = spaceObject.GetComponent<RectTransform>();
    mapObject.SetActive(true);
    for (int i = 0; i < 50; ++i)
    {
        GameObject& marked = scene.CreateGameObject("Marked");
        marked.SetActive(false);
        const float angle = 0.4f * static_cast<float>(i);
        const float reach = i % 2 == 0 ? 60.0f : 300.0f;
        marked.GetTransform().SetPosition(Vector3(reach * std::cos(angle), 0, reach * std::sin(angle)));
        MarkForMiniMap& mark = marked.AddComponent<MarkForMiniMap>();
        mark.IconImage = "UI/Map/Quest";
        mark.ArrowImage = "UI/Map/EdgeArrow";
        mark.SortLayer = 2.0f;
        marked.SetActive(true);
    }
    runner.Step(2, 1.0f / 60.0f);
    float t = 0.0f;
    for (auto _ : state)
    {
        t += 1.0f / 60.0f;
        hero.GetTransform().SetPosition(Vector3(40.0f * std::sin(t), 0, 40.0f * std::cos(t)));
        runner.Step(1, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_MiniMapFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
