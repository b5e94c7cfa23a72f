#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/EntityManager.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"

#include <benchmark/benchmark.h>

#include <vector>

// The NPC layer's hot paths on one core: the area alarm a shot raises among 200 NPCs, 20 of them in
// range and already fighting; the nearest-entity query of an AI's target search; and a physics step
// of 200 standing NPC roots with their statuses, beside the same step of bare bodies.
namespace
{
constexpr float Spacing = 3.0f;               // m between rows of NPCs
constexpr std::uint32_t FreezeRotation = 112; // stand upright, like the NPC templates
constexpr int Shooters = 4;

struct Street
{
    explicit Street(int npcs, bool withNpcParts)
    {
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        GameObject& factions = scene.CreateGameObject("Factions");
        factions.SetActive(false);
        factions.AddComponent<FactionsManager>();
        factions.SetActive(true);
        scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero = &scene.CreateGameObject("Hero").AddComponent<Player>();
        hero->Faction = Faction::Player;
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(400, 1, 400));
        smartPrefab = &scene.CreateGameObject("Smart");
        smartPrefab->SetActive(false);
        smartPrefab->AddComponent<SmartHumanoidController>();
        for (int i = 0; i < npcs; ++i)
            Add(i, withNpcParts);
        runner.StepPhysics(100); // the bodies settle
    }

    void Add(int index, bool withNpcParts)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Npc");
        // The first 20 stand within 20 m of the origin, the rest farther down the street.
        int column = index % 20;
        float row = index < 20 ? 1.0f : 10.0f + static_cast<float>(index / 20) * Spacing;
        object.GetTransform().SetPosition(
            Vector3((static_cast<float>(column) - 9.5f) * 0.8f, 0, row * Spacing));
        object.AddComponent<CapsuleCollider>();
        object.AddComponent<Rigidbody>().SetConstraints(FreezeRotation);
        if (!withNpcParts)
            return;
        SpecificNPCLinks& links = object.AddComponent<SpecificNPCLinks>();
        BaseNPC& npc = object.AddComponent<BaseNPC>();
        npc.SpecificNpcLinks = &links;
        npc.Controllers = {
            {NPCControllerType::Smart, &*smartPrefab->GetComponent<SmartHumanoidController>()}};
        BaseStatusNPC& status = object.AddComponent<BaseStatusNPC>();
        status.Faction = Faction::Police;
        npc.StatusNpc = &status;
        status.Initialization(true);
        if (index < 20)
            npc.OnAlarm(hero);
        statuses.push_back(&status);
    }

    HeadlessRunner runner;
    Player* hero = nullptr;
    GameObject* smartPrefab = nullptr;
    std::vector<BaseStatusNPC*> statuses;
};

void BM_OverallAlarm(benchmark::State& state)
{
    Street street(static_cast<int>(state.range(0)), true);
    // A disturber alarms once per 2 s: a few shooters take turns, and the clock moves on untimed
    // once each has had his turn. The fighters already hold them as targets after the first round.
    std::vector<HitEntity*> disturbers;
    for (int i = 0; i < Shooters; ++i)
    {
        HitEntity& shooter = street.runner.GetScene().CreateGameObject("Shooter").AddComponent<HitEntity>();
        shooter.Faction = Faction::Gang;
        disturbers.push_back(&shooter);
    }
    EntityManager& registry = EntityManager::Instance();
    std::size_t next = 0;
    for (auto _ : state)
    {
        if (next == disturbers.size())
        {
            state.PauseTiming();
            street.runner.Step(7, 0.3f);
            next = 0;
            state.ResumeTiming();
        }
        registry.OverallAlarm(disturbers[next++], nullptr, Vector3(0, 0, 3), 20.0f);
    }
}
BENCHMARK(BM_OverallAlarm)->Arg(200)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_FindEntity(benchmark::State& state)
{
    Street street(static_cast<int>(state.range(0)), true);
    EntityManager& registry = EntityManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.Find(Vector3(0.4f, 0, 3), 2.0f, "Player"));
}
BENCHMARK(BM_FindEntity)->Arg(200)->Unit(benchmark::kMicrosecond);

void StepStreet(benchmark::State& state, bool withNpcParts)
{
    Street street(static_cast<int>(state.range(0)), withNpcParts);
    for (auto _ : state)
        street.runner.StepPhysics(1);
}

void BM_IdleNpcs(benchmark::State& state)
{
    StepStreet(state, true);
}
BENCHMARK(BM_IdleNpcs)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BareBodies(benchmark::State& state)
{
    StepStreet(state, false);
}
BENCHMARK(BM_BareBodies)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
