#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/population/DriverStatus.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStatus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// The game's car on a wide plain: a row of them, each taken from its template and set up as a pool
// would. Driven, each has its controller pulling, steering and shifting; parked, each only ticks its
// water and despawn checks while its body rests on its substrate.

namespace
{
constexpr float Step = 0.02f;
constexpr float Spacing = 6.0f; // m between two cars of the row

struct CarRow
{
    CarRow(HeadlessRunner& runner, int count)
    {
        Log::SetConsoleEnabled(false); // a headless row has no camera or HUD to switch, and says so
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Events").AddComponent<GameEventManager>();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({4000, 1, 4000});
        player = &scene.CreateGameObject("Hero").AddComponent<Player>();
        player->Remote = true;
        scene.CreateGameObject("Players").AddComponent<PlayerManager>(); // as in the game: one finds him
        for (int i = 0; i < count; ++i)
        {
            GameObject* car =
                Instantiate("Car", Vector3(Spacing * static_cast<float>(i), 0, -1500), Quaternion::Identity);
            DrivableVehicle* vehicle = car->GetComponent<DrivableVehicle>();
            vehicle->Init();
            // The driven row steers into itself now and then: a wreck would leave the measure mid-way.
            vehicle->GetVehicleStatus()->Immortal = true;
            cars.push_back(vehicle);
        }
    }

    void DriveAll()
    {
        for (DrivableVehicle* car : cars)
            car->Drive(*player);
    }

    // Back to the start line without timing it, before the row runs off the plain.
    void RestartIfFar(benchmark::State& state)
    {
        if (cars.front()->GetTransform().GetPosition().z < 1500.0f)
            return;
        state.PauseTiming();
        for (std::size_t i = 0; i < cars.size(); ++i)
        {
            cars[i]->GetTransform().SetPositionAndRotation(
                Vector3(Spacing * static_cast<float>(i), 0.1f, -1500), Quaternion::Identity);
            cars[i]->GetMainRigidbody()->SetVelocity(Vector3::Zero);
        }
        state.ResumeTiming();
    }

    Player* player = nullptr;
    std::vector<DrivableVehicle*> cars;
};

double SecondsPerFrame(HeadlessRunner& runner, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    runner.Step(frames, Step);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// One frame with one physics step of cars driven at full throttle; gameShare is the part of the frame
// that goes away when the controllers stand idle (the rest is the engine: the world step, the wheels).
void BM_CarFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    CarRow row(runner, static_cast<int>(state.range(0)));
    ScriptedInput script(runner.GetRuntime());
    script.SetAxis(0, "Vertical", 1.0f);
    script.SetAxis(0, "Horizontal", 0.2f);
    row.DriveAll();
    runner.Step(100, Step); // under way, through the first gears
    for (auto _ : state)
    {
        runner.Step(1, Step);
        row.RestartIfFar(state);
    }
    const double driven = SecondsPerFrame(runner, 100);
    for (DrivableVehicle* car : row.cars)
        car->GetController()->SetEnabled(false);
    const double idle = SecondsPerFrame(runner, 100);
    state.counters["gameShare"] = driven > 0.0 ? (driven - idle) / driven : 0.0;
}
BENCHMARK(BM_CarFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

// One physics step of parked cars. Their own step (water, despawn tick) is a sliver of it; the rest is
// the world's per-collider upkeep and the resting contacts it reports every step.
void BM_ParkedVehicles(benchmark::State& state)
{
    HeadlessRunner runner;
    CarRow row(runner, static_cast<int>(state.range(0)));
    runner.Step(400, Step); // settled on their substrates and asleep
    for (auto _ : state)
        runner.StepPhysics(1);
}
BENCHMARK(BM_ParkedVehicles)->Arg(200)->Unit(benchmark::kMicrosecond);
// The ground check and the roll stabilisation of a row of cars on their wheels, as their controllers
// ask for them once a physics step; the step itself is not timed.
void BM_CarGroundAndRoll(benchmark::State& state)
{
    HeadlessRunner runner;
    CarRow row(runner, static_cast<int>(state.range(0)));
    std::vector<DrivableCar*> cars;
    for (DrivableVehicle* vehicle : row.cars)
    {
        vehicle->ChangeSubstrate(false);
        cars.push_back(static_cast<DrivableCar*>(vehicle));
    }
    runner.Step(50, Step); // settled on their suspensions
    for (auto _ : state)
        for (DrivableCar* car : cars)
        {
            car->CheckLocationOnGround();
            car->ApplyStabilization(Step * 3000000.0f);
        }
}
BENCHMARK(BM_CarGroundAndRoll)->Arg(60)->Unit(benchmark::kMicrosecond);

// One car's death from warm pools: its seated driver killed, the wreck taken and thrown, its wheels
// off, the blast set off and returned, the car pooled. Between deaths,
// untimed, the wreck's five seconds run out and a fresh car is taken.
void BM_VehicleDeath(benchmark::State& state)
{
    HeadlessRunner runner;
    CarRow row(runner, 8);
    runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
    GameObject& prefab = Templates::Find("Car")->GetRoot();
    PoolManager& pools = PoolManager::Instance();
    pools.InitPoolingPrefab(prefab, 4);
    runner.Step(10, Step);
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject& car = pools.GetFromPool(prefab, Vector3(-20, 0, -1500), Quaternion::Identity);
        VehicleStatus& status = *car.GetComponent<DrivableVehicle>()->GetVehicleStatus();
        GameObject& seat = runner.GetScene().CreateGameObject("Seat");
        DriverStatus& driver = seat.AddComponent<DriverStatus>();
        car.GetComponent<DrivableVehicle>()->CurrentDriver = &driver;
        runner.Step(1, Step);
        state.ResumeTiming();
        status.OnHit(DamageType::Bullet, row.player, 1000.0f, Vector3::Zero, Vector3::Forward);
        state.PauseTiming();
        Object::Destroy(seat);
        runner.Step(260, Step); // the wreck's time, and the pools refilled
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VehicleDeath)->Iterations(100)->Unit(benchmark::kMicrosecond);

// One driver seated from warm pools: the dummy, his figure and his seat status taken, the figure posed
// bone by bone like the seat's skeleton. Between seatings, untimed, the dummy goes back with both.
void BM_InitDriver(benchmark::State& state)
{
    HeadlessRunner runner;
    CarRow row(runner, 1);
    runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
    DrivableVehicle& car = *row.cars.front();
    GameObject& prefab = Templates::Find("Citizen1Driver")->GetRoot();
    PoolManager& pools = PoolManager::Instance();
    for (int warm = 0; warm < 3; ++warm)
    {
        DummyDriver& driver = *pools.GetFromPool(prefab).GetComponent<DummyDriver>();
        driver.InitDriver(car);
        pools.ReturnToPool(&driver);
    }
    for (auto _ : state)
    {
        DummyDriver& driver = *pools.GetFromPool(prefab).GetComponent<DummyDriver>();
        driver.GetTransform().SetParent(&car.GetTransform(), false);
        driver.InitDriver(car);
        state.PauseTiming();
        pools.ReturnToPool(&driver);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitDriver)->Unit(benchmark::kMicrosecond);

// Police cars with an officer at each wheel, the sirens working: one frame of one physics step, the
// lights' slow tick and the marks' end-of-frame routine included. The cars are bare, no bodies or
// models, so the frame holds the sirens and little else.
void BM_PoliceSirens(benchmark::State& state)
{
    HeadlessRunner runner;
    Log::SetConsoleEnabled(false);
    Scene& scene = runner.GetScene();
    scene.CreateGameObject("Pools").AddComponent<PoolManager>();
    std::vector<PoliceSiren*> sirens;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& car = scene.CreateGameObject("PoliceCar");
        car.SetActive(false);
        car.AddComponent<DrivableVehicle>();
        GameObject& officer = scene.CreateGameObject("Officer");
        officer.GetTransform().SetParent(&car.GetTransform(), false);
        officer.AddComponent<DummyDriver>();
        PoliceSiren& siren = car.AddComponent<PoliceSiren>();
        for (Ref<GameObject>* light : {&siren.RedLight, &siren.BlueLight, &siren.RedMark, &siren.BlueMark})
        {
            GameObject& lamp = scene.CreateGameObject("Lamp");
            lamp.GetTransform().SetParent(&car.GetTransform(), false);
            *light = lamp;
        }
        car.SetActive(true);
        siren.Init();
        sirens.push_back(&siren);
    }
    runner.Step(15, Step); // past the driver check
    for (const PoliceSiren* siren : sirens)
        if (!siren->IsWorking())
            state.SkipWithError("a siren did not start");
    for (auto _ : state)
        runner.Step(1, Step);
}
BENCHMARK(BM_PoliceSirens)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
