#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Rope.h"
#include "game/economy/StatsManager.h"

#include <benchmark/benchmark.h>

#include <string>

// The hero's rope in a block of downtown: he stands on a 10 m terrace at the end of a street lined with
// buildings, lamp posts and parked crates, facing a climbable facade 40 m off with three more behind
// it, and the street's sound volumes across the way.

namespace
{
constexpr float Step = 0.02f;
constexpr float FacadeZ = 40.0f;

GameObject& Solid(HeadlessRunner& runner, const std::string& name, const Vector3& position, const Vector3& size,
                  const char* layer)
{
    return MakeSolid(runner, name.c_str(), position, size, layer);
}

struct DowntownBlock
{
    DowntownBlock()
    {
        MakeSolid(runner, "Terrace", Vector3(0, 5, 0), Vector3(20, 10, 20), "Terrain");
        for (int i = 0; i < 4; ++i)
            Solid(runner, "Facade" + std::to_string(i), Vector3(0, 30, FacadeZ + 2 + 10.0f * float(i)),
                  Vector3(40, 60, 4), "ComplexStaticObject");
        for (int i = 0; i < 10; ++i)
            for (const float side : {-1.0f, 1.0f})
            {
                const float z = 15.0f + 18.0f * float(i);
                Solid(runner, "Building" + std::to_string(i), Vector3(side * 30.0f, 20, z), Vector3(16, 40, 16),
                      "ComplexStaticObject");
                Solid(runner, "Lamp" + std::to_string(i), Vector3(side * 12.0f, 3, z), Vector3(0.2f, 6, 0.2f),
                      "SimpleStaticObject");
                GameObject& crate = Solid(runner, "Crate" + std::to_string(i), Vector3(side * 9.0f, 0.5f, z + 4.0f),
                                          Vector3(1, 1, 1), "SmallDynamic");
                crate.AddComponent<Rigidbody>().SetMass(20);
            }
        for (int i = 0; i < 5; ++i)
            Solid(runner, "SoundVolume" + std::to_string(i), Vector3(0, 10, 12.0f + 5.0f * float(i)),
                  Vector3(30, 20, 2), "Default")
                .GetComponent<BoxCollider>()
                ->SetTrigger(true);

        AnimationController& driver = hero.driver;
        driver.EnableClimbWalls = true;
        driver.useRope = true;
        driver.WallsLayerMask = "Climbable";
        driver.DragLayerMask = "Dynamic";
        driver.DoNotShootThroughThisLayerMask = "RopeBlocking";
        driver.StaminaCost = 10.0f;
        rig.manager->SetCameraTarget(&hero.hero.GetTransform());
        rig.Start();
        stamina = &hero.player.stats->stamina;
        runner.Step(60, Step); // on the terrace, the view settled behind him
    }

    // Back on the terrace facing the facade, the view behind him again; then a shot and its take-off.
    bool Launch()
    {
        hero.body.SetPosition(Start);
        hero.body.SetRotation(Quaternion::Identity);
        hero.body.SetVelocity(Vector3::Zero);
        hero.driver.Reset();
        stamina->Setup(100, 100);
        runner.Step(60, Step);
        hero.feeder.record.shootRope = true;
        runner.Step(1, Step);
        hero.feeder.record.shootRope = false;
        for (int step = 0; step < 40 && hero.driver.GetRopeState() != AnimationController::RopeShootState::Flying; ++step)
            runner.Step(1, Step);
        return hero.driver.GetRopeState() == AnimationController::RopeShootState::Flying;
    }

    static constexpr Vector3 Start{0, 10, 0};
    HeadlessRunner runner;
    TestStreet street{runner};
    CameraRig rig{runner};
    HeroRig hero{runner, Start};
    CharacterStat* stamina = nullptr;
};

// One physics step of the whole hero in a rope flight toward the facade: the pull, the turn toward the
// target, the fists, the sensors and the body among the block's colliders. Each flight is flown to its
// end; the walk back and the next shot are not timed.
void BM_HeroFrameRopeFlight(benchmark::State& state)
{
    DowntownBlock block;
    if (!block.Launch())
    {
        state.SkipWithError("the shot at the facade did not take him off");
        return;
    }
    long steps = 0, flights = 1;
    const long before = AllocationCounter::Count();
    long untimedAllocs = 0;
    for (auto _ : state)
    {
        block.runner.StepPhysics(1);
        ++steps;
        if (block.hero.driver.GetRopeState() != AnimationController::RopeShootState::Flying)
        {
            state.PauseTiming();
            const long launchFrom = AllocationCounter::Count();
            if (!block.Launch())
                state.SkipWithError("a later shot did not take him off");
            untimedAllocs += AllocationCounter::Count() - launchFrom;
            ++flights;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before - untimedAllocs) / static_cast<double>(steps);
    state.counters["steps/flight"] = static_cast<double>(steps) / static_cast<double>(flights);
}
BENCHMARK(BM_HeroFrameRopeFlight)->Name("BM_HeroFrame/RopeFlight")->Unit(benchmark::kMicrosecond);

// One shot through the rope sight down the street: the ray's hits on the walls, drag and blocking
// layers sorted nearest first, the first climbable facade taken as the flight's target, the rope line's
// spiral built for it and the flight begun. Each shot is a re-shot, so no cool-down stands between.
void BM_RopeShot(benchmark::State& state)
{
    DowntownBlock block;
    AnimationController& driver = block.hero.driver;
    driver.cooldownTime = -1.0f;
    const RopeNamespace::Rope& line = *driver.rope.Get();
    long shots = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        driver.RopeFlyReshoot();
        ++shots;
    }
    state.counters["allocs/shot"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(shots);
    const bool aimed = driver.GetRopeState() == AnimationController::RopeShootState::FlyStarting &&
                       line.RopeEnabled() && driver.RopeTargetPoint().z > FacadeZ - 0.1f;
    state.counters["facadeHit"] = aimed ? 1.0 : 0.0;
}
BENCHMARK(BM_RopeShot)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
