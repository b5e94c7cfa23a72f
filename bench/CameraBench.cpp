#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/camera/TargetCollision.h"
#include "game/camera/TransparentCollision.h"
#include "game/camera/VolumetricCollision.h"
#include "game/vehicles/DrivableAircraft.h"

#include <benchmark/benchmark.h>

#include <string>

// The camera's frame for a hero walking down a city street: the manager, the on-foot mode and the
// collision casts (input refresh, the three steps, the look-point and distance queries), per
// collision algorithm, with the view behind the hero clear, blocked by a wall or crossed by a
// see-through shelter. Heap allocations are counted per frame; the look-point ray and the cone's
// rays go into fixed buffers and are counted on their own.

namespace
{
enum class View
{
    Clear,
    Blocked,
    Shelter,
};

struct Algorithm
{
    const char* name;
    float segments;
};

const Algorithm Algorithms[] = {
    {"Simple", 3.0f}, {"Spherical", 3.0f}, {"Volumetric", 3.0f}, {"Volumetric", 10.0f}};

struct StreetWorld
{
    StreetWorld(const Algorithm& algorithm, View view)
    {
        // Facades both sides of a 12 m street, 30 m apart along it.
        for (int i = 0; i < 20; ++i)
            for (float side : {-9.0f, 9.0f})
                rig.Wall("Facade", Vector3(side, 10.0f, float(i) * 30.0f), Vector3(6.0f, 20.0f, 28.0f));
        if (view == View::Blocked)
            rig.Wall("Wall", Vector3(0.0f, 1.0f, -1.2f), Vector3(3.0f, 3.0f, 0.2f))
                .GetTransform()
                .SetParent(&rig.hero->GetTransform(), true);
        if (view == View::Shelter)
        {
            GameObject& pane = rig.Wall("Shelter", Vector3(0.0f, 1.0f, -1.2f), Vector3(3.0f, 3.0f, 0.1f));
            pane.AddComponent<TransparentCollision>();
            pane.AddComponent<MeshRenderer>().SetSharedMaterial(&glass);
            pane.GetTransform().SetParent(&rig.hero->GetTransform(), true);
        }
        rig.Start();
        Config& settings = *rig.collision->Configuration();
        settings.SetSelection("Default", "CollisionAlgorithm", std::string(algorithm.name));
        settings.SetFloat("Default", "ConeSegments", algorithm.segments);
        for (int i = 0; i < 100; ++i)
            Frame(); // past the start's blend and pull-in, every cache warm
    }

    void Frame()
    {
        Transform& hero = rig.hero->GetTransform();
        hero.SetPosition(hero.GetPosition() + Vector3(0.0f, 0.0f, 0.03f)); // 1.5 m/s
        if (hero.GetPosition().z > 500.0f)
            hero.SetPosition(Vector3::Zero);
        runner.Step(0.02f);
    }

    HeadlessRunner runner;
    CameraRig rig{runner};
    Material glass;
};

void BM_CameraFrame(benchmark::State& state)
{
    const Algorithm& algorithm = Algorithms[state.range(0)];
    StreetWorld world(algorithm, static_cast<View>(state.range(1)));
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        world.Frame();
    state.counters["allocsPerFrame"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
    state.SetLabel(std::string(algorithm.name) + " " + std::to_string(int(algorithm.segments)) +
                   " rays, view " +
                   (state.range(1) == 0   ? "clear"
                    : state.range(1) == 1 ? "blocked"
                                          : "shelter"));
}
BENCHMARK(BM_CameraFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}});

// The casts that run every frame into fixed buffers: the look-point ray and the cone of ten rays.
void BM_TargetAndConeCasts(benchmark::State& state)
{
    StreetWorld world(Algorithms[3], View::Blocked);
    Config& settings = *world.rig.collision->Configuration();
    TargetCollision target(settings);
    VolumetricCollision cone(settings);
    const Vector3 head(0.0f, 1.6f, 0.0f);
    const Vector3 look(8.0f, 0.5f, 0.0f); // through the facade beside the hero
    target.CalculateTarget(head, look);
    cone.Process(look, Vector3::Forward, 2.0f);
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(target.CalculateTarget(head, look));
        benchmark::DoNotOptimize(cone.Process(look, Vector3::Forward, 2.0f));
    }
    state.counters["allocsPerCall"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
}
BENCHMARK(BM_TargetAndConeCasts);
} // namespace

// The vehicle family's frame for a car driving a city street at 50 km/h: the manager, the mode (its
// speed measure, pull-back and automatic turn, or the aircraft's anchor) and the collision casts.
struct DrivenStreet
{
    explicit DrivenStreet(CameraMode::Type mode)
    {
        for (int i = 0; i < 20; ++i)
            for (float side : {-9.0f, 9.0f})
                rig.Wall("Facade", Vector3(side, 10.0f, float(i) * 30.0f), Vector3(6.0f, 20.0f, 28.0f));
        car = &runner.GetScene().CreateGameObject("Car");
        GameObject& anchor = runner.GetScene().CreateGameObject("CameraTarget");
        anchor.GetTransform().SetParent(&car->GetTransform(), false);
        anchor.GetTransform().SetLocalPosition(Vector3(0.0f, 3.0f, -8.0f));
        car->AddComponent<DrivableAircraft>().CameraTarget = &anchor.GetTransform();
        rig.Start();
        rig.manager->SetCameraTarget(&car->GetTransform());
        rig.manager->SetMode(mode, true);
        for (int i = 0; i < 100; ++i)
            Frame();
    }

    void Frame()
    {
        Transform& body = car->GetTransform();
        body.SetPosition(body.GetPosition() + Vector3(0.0f, 0.0f, 0.28f)); // 50 km/h
        if (body.GetPosition().z > 500.0f)
            body.SetPosition(Vector3::Zero);
        runner.Step(0.02f);
    }

    HeadlessRunner runner;
    CameraRig rig{runner};
    GameObject* car = nullptr;
};

void BM_VehicleCameraFrame(benchmark::State& state, CameraMode::Type mode)
{
    DrivenStreet world(mode);
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        world.Frame();
    state.counters["allocsPerFrame"] =
        benchmark::Counter(double(AllocationCounter::Count() - before) / double(state.iterations()));
}
BENCHMARK_CAPTURE(BM_VehicleCameraFrame, Vehicle, CameraMode::Type::ThirdPersonVehicle);
BENCHMARK_CAPTURE(BM_VehicleCameraFrame, Fly, CameraMode::Type::Fly);
BENCHMARK_CAPTURE(BM_VehicleCameraFrame, Aircraft, CameraMode::Type::Aircraft);

BENCHMARK_MAIN();
