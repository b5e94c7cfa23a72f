#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/MeleeWeapon.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// A ring street round the blast: per 20 bodies, 10 marked crates, 5 props, 4 NPC statuses and a car,
// all within its 10 m. Nothing is stepped between blasts, so every blast reaches them all.
struct BlastStreet
{
    BlastStreet(HeadlessRunner& runner, int bodies)
    {
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        // The blast alone: its sound and flash belong to the scene's ExplosionSFX and their own pools.
        blastTemplate = &runner.GetScene().CreateGameObject("Blast");
        blastTemplate->SetActive(false);
        Explosion& blast = blastTemplate->AddComponent<Explosion>();
        blast.AffectedLayerMask = "Dynamic";
        blast.ExplosionBlockerLayerMask = "ExplosionBlockers";
        blast.ExplosionRange = 10.0f;
        blast.ChangeHumanOnRagdoll = true;

        const LayerTable& layers = LayerTable::Project();
        const int small = layers.NameToLayer("SmallDynamic");
        const int character = layers.NameToLayer("Character");
        for (int i = 0; i < bodies; ++i)
        {
            const float angle = static_cast<float>(i) * 2.39996f; // the golden angle spreads them evenly
            const float radius = 1.5f + 7.5f * std::sqrt(static_cast<float>(i) / static_cast<float>(bodies));
            const Vector3 at(radius * std::cos(angle), 0.5f, radius * std::sin(angle));
            const int kind = i % 20;
            if (kind == 19)
            {
                GameObject* car = Instantiate("Car", at, Quaternion::Identity);
                for (HitEntity* part : car->GetComponentsInChildren<HitEntity>(true))
                    part->Health->Setup(1e9f, 1e9f); // never wrecked by the blasts
                continue;
            }
            GameObject& object = runner.GetScene().CreateGameObject("Body");
            object.GetTransform().SetPosition(at);
            if (kind < 10)
            {
                object.SetLayer(small);
                object.AddComponent<BoxCollider>();
                Rigidbody& body = object.AddComponent<Rigidbody>();
                body.SetMass(10.0f);
                body.SetUseGravity(false);
                object.AddComponent<RagdollMark>();
            }
            else if (kind < 15)
            {
                object.SetLayer(small);
                object.AddComponent<BoxCollider>();
                object.AddComponent<PseudoDynamicObject>().BodyMass = 30;
            }
            else
            {
                object.SetLayer(character);
                object.AddComponent<CapsuleCollider>();
                object.AddComponent<Rigidbody>().SetKinematic(true);
                object.AddComponent<BaseStatusNPC>().Health->Setup(1e9f, 1e9f); // never dies of it
            }
        }
        runner.StepPhysics();
        runner.Step();
    }

    GameObject* blastTemplate = nullptr;
};

// One blast in the caller's form: the pool's take, the short set-off and its return.
void BM_Explosion(benchmark::State& state)
{
    HeadlessRunner runner;
    BlastStreet street(runner, static_cast<int>(state.range(0)));
    Explosion::SetOff(*street.blastTemplate, Vector3::Zero, nullptr, {}); // the pool's first copy
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        Explosion::SetOff(*street.blastTemplate, Vector3::Zero, nullptr, {});
    state.counters["allocations/blast"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Explosion)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// A physics step of the street's holders, each with the fists in hand and their swing boxes closed.
void BM_HeldMeleeIdle(benchmark::State& state)
{
    HeadlessRunner runner;
    runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& holder = runner.GetScene().CreateGameObject("Holder");
        holder.GetTransform().SetPosition(
            Vector3(static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f));
        holder.AddComponent<HitEntity>();
        GameObject* fists = Instantiate("Fists", &holder.GetTransform(), false);
        fists->GetComponent<MeleeWeapon>()->Init();
    }
    runner.Step();
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        runner.StepPhysics();
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeldMeleeIdle)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
