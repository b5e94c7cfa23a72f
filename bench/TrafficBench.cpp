#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/city/CityConfig.h"
#include "game/city/CityGenerator.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/CityTrafficLights.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/SidewalkMapTestKit.h"
#include "game/population/TrafficDriveTestKit.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// The traffic on one core: its half-second step (one walker spawned from a warm pool, and a search
// that every point refuses), the sector mixes of a 10 x 10 city, and a frame of 200 walkers beside
// the same bodies and animators walking without any of the NPC parts.
namespace
{
using Row = SidewalkRow;

// A folder of its own as the asset root, holding the sidewalk map beside links to the game's content,
// so the real walker templates load while the map is the benchmark's.
struct AssetRoot
{
    AssetRoot()
    {
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(previousRoot))
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        AssetFiles::SetRoot(folder.string());
    }
    ~AssetRoot()
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    const std::string previousRoot = AssetFiles::GetRoot();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-bench-" + std::to_string(::getpid()));
};

// A started traffic manager on the default grid with the camera at the origin, a walker template
// and its marker, and sidewalk rows: beyond the camera's sector, or within it where nothing spawns.
// Start runs the traffic's deferred start, spawning nothing, and then allows one walker.
struct Sidewalks
{
    explicit Sidewalks(const std::vector<Row>& rows)
    {
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Sectors").AddComponent<SectorManager>();
        pools = &scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Factions").AddComponent<FactionsManager>();
        GameObject& camera = scene.CreateGameObject("Camera");
        camera.SetTag(Camera::MainCameraTag);
        camera.AddComponent<Camera>();
        weights = &scene.CreateGameObject("Weights");
        weights->AddComponent<CivilianWeightObject>().Distribution.Chances.push_back(
            {&Walker("Citizen"), 100.0f});
        WriteSidewalkMap(root.folder / "Walkers.json", rows);

        GameObject& object = scene.CreateGameObject("Traffic");
        object.SetActive(false);
        traffic = &object.AddComponent<TrafficManager>();
        traffic->SerializedMapForPedestrian = "Walkers.json";
        traffic->CiviliansWeightPoints = weights;
        traffic->MaxCountPedestrians = 0;
        traffic->MaxCountVehicles = 0;
        object.SetActive(true);
    }

    void Start()
    {
        runner.Step(520, 0.02f);
        traffic->MaxCountPedestrians = 1;
    }

    // A stand-in walker template: an NPC root and status that walks the sidewalks.
    GameObject& Walker(const char* name)
    {
        Scene& scene = runner.GetScene();
        GameObject& walker = scene.CreateGameObject(name);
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
        return walker;
    }

    AssetRoot root;
    HeadlessRunner runner;
    PoolManager* pools = nullptr;
    GameObject* weights = nullptr;
    TrafficManager* traffic = nullptr;
};

// Far enough apart that one walker never blocks the next place.
Row SpacedRow(Vector3 first, Vector3 step, int count)
{
    Row row;
    for (int i = 0; i < count; ++i)
        row.push_back(first + step * static_cast<float>(i));
    return row;
}

void BM_PedestrianSpawn(benchmark::State& state)
{
    Sidewalks sidewalks({SpacedRow({150, 0, 110}, {0, 0, 10}, 8)});
    sidewalks.Start();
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
    Sidewalks sidewalks({SpacedRow({0, 0, 20}, {10, 0, 0}, 8)});
    sidewalks.Start();
    for (auto _ : state)
        sidewalks.traffic->SlowUpdate();
    if (!sidewalks.traffic->SpawnedNpcs().empty())
        state.SkipWithError("a point near the camera was used");
}
BENCHMARK(BM_SpawnSearch)->Unit(benchmark::kMicrosecond);

// Every sector of the 10 x 10 grid holds sidewalks; three markers mix four walkers, as the city's do.
void BM_InitDistribution(benchmark::State& state)
{
    std::vector<Row> rows;
    for (int z = 0; z < 10; ++z)
        rows.push_back(SpacedRow({-450.0f, 0.0f, -450.0f + 100.0f * static_cast<float>(z)}, {100, 0, 0}, 10));
    Sidewalks sidewalks(rows);
    GameObject* walkers[] = {&sidewalks.Walker("Citizen1"), &sidewalks.Walker("Citizen2"),
                             &sidewalks.Walker("Citizen3"), &sidewalks.Walker("PoliceOfficer")};
    Scene& scene = sidewalks.runner.GetScene();
    auto marker = [&](const char* name, Vector3 at, std::vector<PrefabDistribution::Chance> chances) {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetParent(&sidewalks.weights->GetTransform());
        object.GetTransform().SetPosition(at);
        object.AddComponent<CivilianWeightObject>().Distribution.Chances = std::move(chances);
    };
    // The first marker is the kit's own, at the origin.
    marker("WestBlocks", {-300, 0, 0}, {{walkers[1], 50.0f}, {walkers[0], 40.0f}, {walkers[2], 10.0f}});
    marker("Harbour", {380, 0, 0}, {{walkers[0], 60.0f}, {walkers[1], 30.0f}, {walkers[3], 10.0f}});
    sidewalks.Start();
    for (auto _ : state)
        sidewalks.traffic->InitDistribution();
    if (!sidewalks.traffic->PedestrianDistribution(0) || !sidewalks.traffic->PedestrianDistribution(99))
        state.SkipWithError("a sector with sidewalks got no mix");
}
BENCHMARK(BM_InitDistribution)->Unit(benchmark::kMicrosecond);

constexpr float FrameStep = 0.02f;
constexpr int FrameIterations = 500; // 10 s of walking

// Four rows of sidewalks beyond the camera's sector, inside the active ones around it, 5 m between
// points: room for each walker's free place.
std::vector<Row> WalkerRows()
{
    std::vector<Row> rows;
    for (int x = 0; x < 4; ++x)
        rows.push_back(SpacedRow({160.0f + 10.0f * static_cast<float>(x), 0.0f, -80.0f}, {0, 0, 5}, 55));
    return rows;
}

void AddGround(Scene& scene)
{
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetPosition(Vector3(100, -0.5f, 50));
    ground.AddComponent<BoxCollider>().SetSize(Vector3(600, 1, 600));
}

// The city's four walker templates, spawned by the traffic until the count is reached. Their walking
// controller's pool is let past its usual 100 copies.
void BM_PopulationFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Sidewalks sidewalks(WalkerRows());
    AddGround(sidewalks.runner.GetScene());
    sidewalks.Start();
    CivilianWeightObject& marker = *sidewalks.weights->GetComponent<CivilianWeightObject>();
    marker.Distribution.Chances.clear();
    for (const char* name : {"Citizen1", "Citizen2", "Citizen3", "PoliceOfficer"})
    {
        Template* citizen = Templates::Find(name);
        if (!citizen)
            return state.SkipWithError("no walker template");
        marker.Distribution.Chances.push_back({&citizen->GetRoot(), 25.0f});
    }
    Template* walk = Templates::Find("PedestrianHumanoidController");
    if (!walk)
        return state.SkipWithError("no walking controller");
    sidewalks.pools->InitPoolingPrefab(walk->GetRoot());
    sidewalks.pools->GetPoolConfig(walk->GetName())->MaximumCount = 2 * count;
    sidewalks.traffic->InitDistribution();
    sidewalks.traffic->MaxCountPedestrians = count;
    for (int i = 0; i < count; ++i)
        sidewalks.traffic->SlowUpdate();
    if (sidewalks.traffic->CurrentPedestrianCount() != count)
        return state.SkipWithError("the sidewalks took fewer walkers");
    sidewalks.runner.Step(25, FrameStep); // on their way
    for (auto _ : state)
        sidewalks.runner.Step(FrameStep);
    if (sidewalks.traffic->CurrentPedestrianCount() != count)
        state.SkipWithError("walkers left the sidewalks");
}
BENCHMARK(BM_PopulationFrame)->Arg(200)->Iterations(FrameIterations)->Unit(benchmark::kMicrosecond);

// The same template with its NPC parts left out: the body, the figure and the walking animator.
void BM_PopulationBodies(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    AssetRoot root;
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    scene.CreateGameObject("Sectors").AddComponent<SectorManager>();
    GameObject& camera = scene.CreateGameObject("Camera");
    camera.SetTag(Camera::MainCameraTag);
    camera.AddComponent<Camera>();
    AddGround(scene);
    JsonValue document = JsonReader::Read(AssetFiles::ReadText("templates/Citizen1.json").value_or("")).value;
    JsonValue* components = document.Find("components");
    if (!components)
        return state.SkipWithError("no walker template");
    std::erase_if(components->Items(), [](const JsonValue& component) {
        const JsonValue* type = component.Find("type");
        const std::string& name = type ? type->GetString() : std::string();
        return name != "StandInFigure" && name != "Animator" && name != "CapsuleCollider" &&
               name != "Rigidbody";
    });
    Template* body = runner.GetRuntime().GetService<Templates>().Add("Citizen1Body", document);
    std::vector<GameObject*> copies;
    for (const Row& row : WalkerRows())
        for (std::size_t i = 0; i + 1 < row.size() && static_cast<int>(copies.size()) < count; ++i)
        {
            copies.push_back(Instantiate(body, row[i], Quaternion::Identity));
            copies.back()->GetComponent<Animator>()->SetBool("Walk", true);
        }
    runner.Step(25, FrameStep);
    const Vector3 start = copies.front()->GetTransform().GetPosition();
    for (auto _ : state)
        runner.Step(FrameStep);
    if (Vector3::Distance(copies.front()->GetTransform().GetPosition(), start) < 1.0f)
        state.SkipWithError("the bodies stood still");
}
BENCHMARK(BM_PopulationBodies)->Arg(200)->Iterations(FrameIterations)->Unit(benchmark::kMicrosecond);
// Cars on a fixture grid inside the active sectors around the camera: six streets 40 m apart, each two
// lanes a way, ten cars on each, two to a block, the streets driven north and south in turn.
constexpr float StreetZ[] = {-75, -25, 25, 75, 125, 175};

std::vector<TrafficRoad> CarStreets()
{
    std::vector<TrafficRoad> roads;
    for (int street = 0; street < 6; ++street)
        roads.push_back({std::vector<float>(std::begin(StreetZ), std::end(StreetZ)),
                         2,
                         {},
                         -60.0f + 40.0f * static_cast<float>(street)});
    return roads;
}

std::vector<DrivableVehicle*> PlaceCars(TrafficDriveWorld& world, int count)
{
    std::vector<DrivableVehicle*> cars;
    for (int i = 0; i < count; ++i)
    {
        const int street = i % 6;
        const int block = (i / 6) % 5;
        const float x = -60.0f + 40.0f * static_cast<float>(street);
        const bool north = street % 2 == 0;
        RoadPoint& from = world.PointAt(x, StreetZ[north ? block : block + 1]);
        RoadPoint& to = world.PointAt(x, StreetZ[north ? block + 1 : block]);
        cars.push_back(&world.PlaceCar(from, to, (i / 30) % 2 == 0 ? 5.0f : 28.0f, (i / 6) % 2));
    }
    return cars;
}

// One frame and one physics step of the driven cars: their drivers, triggers, wheels and bodies.
void BM_TrafficCars(benchmark::State& state)
{
    TrafficDriveWorld world;
    world.StartTraffic(CarStreets());
    std::vector<DrivableVehicle*> cars = PlaceCars(world, static_cast<int>(state.range(0)));
    world.StepSeconds(2.0f); // under way
    const Vector3 start = cars.front()->GetTransform().GetPosition();
    for (auto _ : state)
        world.runner.Step(FrameStep);
    if (Vector3::Distance(cars.front()->GetTransform().GetPosition(), start) < 1.0f)
        state.SkipWithError("the cars stood still");
}
BENCHMARK(BM_TrafficCars)->Arg(60)->Iterations(FrameIterations)->Unit(benchmark::kMicrosecond);

// The same cars rolling on their wheels with nobody driving: what is left of a frame without the game's
// part of the traffic.
void BM_TrafficBodies(benchmark::State& state)
{
    TrafficDriveWorld world;
    world.StartTraffic(CarStreets());
    std::vector<DrivableVehicle*> cars = PlaceCars(world, static_cast<int>(state.range(0)));
    world.StepSeconds(2.0f);
    for (DrivableVehicle* car : cars)
    {
        TrafficDriver* driver = TrafficDriveWorld::DriverOf(*car);
        driver->GetGameObject().SetActive(false);
        for (WheelCollider* wheel : car->GetGameObject().GetComponentsInChildren<WheelCollider>())
            wheel->motorTorque = 20.0f;
    }
    const Vector3 start = cars.front()->GetTransform().GetPosition();
    for (auto _ : state)
        world.runner.Step(FrameStep);
    if (Vector3::Distance(cars.front()->GetTransform().GetPosition(), start) < 1.0f)
        state.SkipWithError("the bodies stood still");
}
BENCHMARK(BM_TrafficBodies)->Arg(60)->Iterations(FrameIterations)->Unit(benchmark::kMicrosecond);

// One physics step of a city's lights: the game clock checked by each, a few switching.
void BM_TrafficLights(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& root = runner.GetScene().CreateGameObject("TrafficLights");
    CityLayout city = CityGenerator::Generate(CityConfig::Load("config/City.json"), Vector3::Zero);
    std::vector<TrafficLight*> lights = CityTrafficLights::Build(root, city);
    if (static_cast<int>(lights.size()) < state.range(0))
        return state.SkipWithError("the city has fewer lights");
    for (std::size_t i = static_cast<std::size_t>(state.range(0)); i < lights.size(); ++i)
        lights[i]->SetEnabled(false);
    for (auto _ : state)
        runner.StepPhysics();
}
BENCHMARK(BM_TrafficLights)->Arg(200)->Unit(benchmark::kMicrosecond);

// A car and its drivers taken from warm pools onto a free lane, set up and started.
void BM_VehicleSpawn(benchmark::State& state)
{
    TrafficDriveWorld world;
    TrafficManager& traffic = world.StartTraffic({{{-75, -25, 25}, 2, {}, 0.0f}});
    RoadPoint& point = world.PointAt(0.0f, -75.0f);
    for (auto _ : state)
    {
        if (!traffic.SpawnVehicleAtPoint(point))
            return state.SkipWithError("no car came out");
        state.PauseTiming();
        world.pools.ReturnToPool(traffic.SpawnedVehicles().back().Get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VehicleSpawn)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
