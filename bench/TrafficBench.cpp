#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/TrafficManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// The traffic's half-second step on one core: one walker spawned from a warm pool, and a search
// that every point refuses.
namespace
{
// A started traffic manager on the default grid with the camera at the origin, a walker template
// and its marker, and a sidewalk row: beyond the camera's sector, or within it where nothing spawns.
struct Sidewalks
{
    explicit Sidewalks(bool far)
    {
        std::filesystem::create_directories(folder);
        AssetFiles::SetRoot(folder.string());
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Sectors").AddComponent<SectorManager>();
        pools = &scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Factions").AddComponent<FactionsManager>();
        GameObject& camera = scene.CreateGameObject("Camera");
        camera.SetTag(Camera::MainCameraTag);
        camera.AddComponent<Camera>();

        GameObject& walker = scene.CreateGameObject("Citizen");
        walker.SetActive(false);
        BaseNPC& npc = walker.AddComponent<BaseNPC>();
        BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
        status.Faction = Faction::Civilian;
        npc.StatusNpc = &status;
        npc.QuietControllerType = NPCControllerType::Pedestrian;
        GameObject& walk = scene.CreateGameObject("Walk");
        walk.SetActive(false);
        npc.Controllers = {
            {NPCControllerType::Pedestrian, &walk.AddComponent<PedestrianHumanoidController>()}};
        GameObject& weights = scene.CreateGameObject("Weights");
        weights.AddComponent<CivilianWeightObject>().Distribution.Chances.push_back({&walker, 100.0f});

        // Far enough apart that one walker never blocks the next place.
        RoadPointArray map;
        for (int i = 0; i < 8; ++i)
        {
            map.push_back(std::make_unique<RoadPoint>());
            map.back()->Point =
                far ? Vector3(150.0f, 0.0f, 110.0f + 10.0f * i) : Vector3(10.0f * i, 0.0f, 20.0f);
            map.back()->LineCount = 2;
        }
        std::vector<RoadPoint*> points;
        for (std::size_t i = 0; i < map.size(); ++i)
        {
            if (i > 0)
                map[i]->RoadLinks.push_back({map[i - 1].get(), 0.0f});
            if (i + 1 < map.size())
                map[i]->RoadLinks.push_back({map[i + 1].get(), 0.0f});
            points.push_back(map[i].get());
        }
        Files::WriteText(folder / "Walkers.json", RoadMapDocument::WriteRoadMap(points));

        GameObject& object = scene.CreateGameObject("Traffic");
        object.SetActive(false);
        traffic = &object.AddComponent<TrafficManager>();
        traffic->SerializedMapForPedestrian = "Walkers.json";
        traffic->CiviliansWeightPoints = &weights;
        traffic->MaxCountPedestrians = 0;
        traffic->MaxCountVehicles = 0;
        object.SetActive(true);
        runner.Step(520, 0.02f); // past the start, spawning nothing
        traffic->MaxCountPedestrians = 1;
    }

    ~Sidewalks()
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    const std::string previousRoot = AssetFiles::GetRoot();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-bench-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    PoolManager* pools = nullptr;
    TrafficManager* traffic = nullptr;
};

void BM_PedestrianSpawn(benchmark::State& state)
{
    Sidewalks sidewalks(true);
    for (auto _ : state)
    {
        sidewalks.traffic->SlowUpdate();
        state.PauseTiming();
        if (sidewalks.traffic->SpawnedNpcs().size() != 1)
            state.SkipWithError("no walker came out");
        sidewalks.pools->ReturnToPool(sidewalks.traffic->SpawnedNpcs().front().Get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PedestrianSpawn)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SpawnSearch(benchmark::State& state)
{
    Sidewalks sidewalks(false);
    for (auto _ : state)
        sidewalks.traffic->SlowUpdate();
    if (!sidewalks.traffic->SpawnedNpcs().empty())
        state.SkipWithError("a point near the camera was used");
}
BENCHMARK(BM_SpawnSearch)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
