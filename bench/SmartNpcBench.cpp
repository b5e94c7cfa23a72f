#include "bench/AllocationCounter.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"

#include <benchmark/benchmark.h>

#include <vector>

// Smart NPCs on one core: a frame (a physics step and a frame) of gangsters fighting the hero on a
// meshed street, slow ticks included, beside the same bodies and animators on their quiet
// controllers; the physics step in which every gangster decides; and one target search.
namespace
{
constexpr float StreetLength = 120.0f;

struct Street
{
    Street(int gangsters, bool fighting, bool heroAsTarget = true)
    {
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        GameObject& factions = scene.CreateGameObject("Factions");
        factions.SetActive(false);
        FactionsManager& relations = factions.AddComponent<FactionsManager>();
        relations.PlayerDefaultRelations = {{Faction::Gang, -10}};
        relations.NpcRelationsList = {{Faction::Gang, Faction::Civilian, Relations::Hostile}};
        factions.SetActive(true);
        scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        GameObject& ground = scene.CreateGameObject("Street");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({StreetLength, 1, 24});
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.4f;
        settings.cellSize = 0.3f;
        NavMeshSystem::Current().BakeFromScene(settings);

        GameObject& heroObject = scene.CreateGameObject("Hero");
        heroObject.SetLayer(13);
        heroObject.AddComponent<CapsuleCollider>().SetHeight(1.8f);
        heroObject.AddComponent<Rigidbody>().SetKinematic(true);
        heroObject.AddComponent<NavMeshAgent>();
        hero = &heroObject.AddComponent<Player>();
        hero->Faction = Faction::Player;
        hero->Immortal = true; // the fight goes on for every iteration

        GameObject& gangster = Templates::Find("Gangster1")->GetRoot();
        for (int i = 0; i < gangsters; ++i)
        {
            // Two rows of 25 either side of the hero, 10 to 40 m down the street.
            const float side = i % 2 ? 1.0f : -1.0f;
            const Vector3 at(side * (10.0f + static_cast<float>(i / 2)), 0, static_cast<float>(i % 4) - 1.5f);
            BaseNPC& npc = *PoolManager::Instance().GetFromPool(gangster, at, Quaternion::Identity).GetComponent<BaseNPC>();
            if (fighting)
            {
                BaseControllerNPC* controller = nullptr;
                npc.ChangeController(NPCControllerType::Smart, controller);
                smart.push_back(dynamic_cast<SmartHumanoidController*>(controller));
                if (heroAsTarget)
                    smart.back()->AddPersonalTarget(hero);
            }
            else
                npc.ChangeController(NPCControllerType::Simple);
        }
        runner.Step(50, HeadlessRunner::DefaultDelta); // the fight begins
    }

    HeadlessRunner runner;
    Player* hero = nullptr;
    std::vector<SmartHumanoidController*> smart;
};

void Frames(benchmark::State& state, bool fighting)
{
    Street street(static_cast<int>(state.range(0)), fighting);
    for (auto _ : state)
        street.runner.Step(1, HeadlessRunner::DefaultDelta);
}

// 50 gangsters fighting the hero: each frame turns their decisions into moves and shots, and every
// 25th step they all decide again.
void BM_SmartNpcFrame(benchmark::State& state)
{
    Frames(state, true);
}

// The same 50 bodies and animators standing on their quiet controllers.
void BM_SmartNpcBodies(benchmark::State& state)
{
    Frames(state, false);
}

// The physics step in which all 50 decide: spawned together, their half-second ticks fall in one
// step. Only that step is timed.
void BM_SmartNpcSlowTick(benchmark::State& state)
{
    Street street(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
    {
        state.PauseTiming();
        street.runner.StepPhysics(24);
        state.ResumeTiming();
        street.runner.StepPhysics(1);
    }
}

// One gangster's search among 50 civilians in sight, none of them personal; it must not allocate.
void BM_TargetSearch(benchmark::State& state)
{
    Street street(1, true, false);
    SmartHumanoidController& searcher = *street.smart.front();
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& object = street.runner.GetScene().CreateGameObject("Civilian");
        object.GetTransform().SetPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f + 3.0f});
        HitEntity& civilian = object.AddComponent<HitEntity>();
        civilian.Faction = Faction::Civilian;
        searcher.AddTarget(&civilian, false);
    }
    float range = 0.0f;
    searcher.FindNearesEnemyTarget(range); // the scratch lists grow to their size once
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        benchmark::DoNotOptimize(searcher.FindNearesEnemyTarget(range));
    state.counters["targets"] = static_cast<double>(searcher.GetTargets().size());
    state.counters["allocs/search"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                         benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SmartNpcFrame)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmartNpcBodies)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmartNpcSlowTick)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TargetSearch)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
