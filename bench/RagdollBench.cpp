/*
 * Each benchmark builds a Street, the scene with its managers, ground and pools, and then times
 * simulation steps or a single swap on it. Drop lays out the bodies for the settling and get-up
 * runs, while the swap run takes one walker from the same pools. Iteration counts are fixed
 * because the bodies' state moves on with every step, so the count decides which stretch of motion
 * is measured.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollWakeUper.h"

#include <benchmark/benchmark.h>

#include <vector>

// Ragdolls on one core: 30 bodies falling onto a street and settling with their wake-ups, checks,
// limb receivers and statuses, beside the same rigs bare; one knock-down from warm pools; and a frame
// of 30 bodies blending into their get-up.
namespace
{
constexpr float Step = 0.02f;

struct Street
{
    Street()
    {
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Factions").AddComponent<FactionsManager>();
        scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        scene.CreateGameObject("Hero").AddComponent<Player>().Faction = Faction::Player;
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
        // The box is 1 m thick and centred at -0.5, which puts the street's surface at y = 0.
        ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(200, 1, 200));
        // One inactive citizen serves every wake-up as the first argument of its Init.
        citizen.SetActive(false);
        citizen.AddComponent<HumanoidStatusNPC>();
    }

    // Bodies 2 m apart, a metre up, each with a wake-up started when asked.
    std::vector<RagdollWakeUper*> Drop(int count, bool withWakeUps)
    {
        std::vector<RagdollWakeUper*> wakes;
        for (int i = 0; i < count; ++i)
        {
            // Six bodies to a row: i = 13 gives column 1, row 2, so x = 2 and z = 4. Thirty bodies
            // fill five rows.
            const Vector3 at(static_cast<float>(i % 6) * 2.0f, 1.0f, static_cast<float>(i / 6) * 2.0f);
            GameObject& body =
                pools.GetFromPool(Templates::Find("Citizen1Ragdoll")->GetRoot(), at, Quaternion::Identity);
            // Bare rigs add nothing to the list, so the result is empty when no wake-ups are asked
            // for.
            if (!withWakeUps)
                continue;
            GameObject& wake = pools.GetFromPool(Templates::Find("RagdollWakeUper")->GetRoot());
            // Parented without keeping its world position and then zeroed, the wake-up sits
            // exactly on the hips and moves with them.
            wake.GetTransform().SetParent(body.GetTransform().Find(HumanoidStatusNPC::HipsPath), false);
            wake.GetTransform().SetLocalPosition(Vector3::Zero);
            RagdollWakeUper& wakeUper = *wake.GetComponent<RagdollWakeUper>();
            wakeUper.Init(citizen, 100.0f, 100.0f, ::Defence(), Faction::Civilian);
            wakes.push_back(&wakeUper);
        }
        return wakes;
    }

    // Declaration order matters: the pools and the citizen are created in this runner's scene by
    // their initialisers, before the constructor's body uses them.
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
};

void Settle(benchmark::State& state, bool withWakeUps)
{
    Street street;
    street.Drop(static_cast<int>(state.range(0)), withWakeUps);
    // Each pass advances the same bodies by one more step, so the mean covers the fall as well as
    // the rest that follows.
    for (auto _ : state)
        street.runner.Step(Step);
}

void BM_RagdollsSettling(benchmark::State& state)
{
    Settle(state, true);
}
// 150 steps of 0.02 s cover 3 s of motion. The bare rigs use the same count, so the two results
// can be set against each other.
BENCHMARK(BM_RagdollsSettling)->Arg(30)->Iterations(150)->Unit(benchmark::kMicrosecond);

void BM_RagdollRigs(benchmark::State& state)
{
    Settle(state, false);
}
BENCHMARK(BM_RagdollRigs)->Arg(30)->Iterations(150)->Unit(benchmark::kMicrosecond);

void BM_RagdollSwap(benchmark::State& state)
{
    Street street;
    HumanoidStatusNPC& walker =
        *street.pools.GetFromPool(Templates::Find("Citizen1")->GetRoot(), Vector3::Zero, Quaternion::Identity)
             .GetComponent<HumanoidStatusNPC>();
    for (auto _ : state)
    {
        walker.ReplaceOnRagdoll(true);
        state.PauseTiming();
        // A completed swap leaves the walker inactive with a wake-up to its name; both are checked
        // off the clock.
        RagdollWakeUper* wake = walker.CurrentWakeUper();
        if (!wake || walker.GetGameObject().IsActiveSelf())
            state.SkipWithError("no knock-down");
        else
            wake->DeInitRagdoll(false, true, true); // up again: the ragdoll and the wake-up go back
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RagdollSwap)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Lying bodies, all starting their get-up together: frames within the half second of the blend.
void BM_GetUpBlend(benchmark::State& state)
{
    Street street;
    std::vector<RagdollWakeUper*> wakes = street.Drop(static_cast<int>(state.range(0)), true);
    street.runner.Step(10, Step);
    for (RagdollWakeUper* wake : wakes)
        wake->SetRagdollWakeUpStatus(true);
    for (auto _ : state)
        street.runner.Step(Step);
    // A body that had left the blend would make the later frames cheaper and the mean misleading,
    // so all are checked after the last frame.
    for (RagdollWakeUper* wake : wakes)
        if (wake->CurrentState != RagdollWakeUper::RagdollState::BlendToAnim)
            state.SkipWithError("the blend ended early");
}
// 25 frames of 0.02 s make 0.5 s, the whole blend; a higher count or a longer Step would run past
// it.
BENCHMARK(BM_GetUpBlend)->Arg(30)->Iterations(25)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
