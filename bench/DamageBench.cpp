#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "game/character/HitEntity.h"

#include <benchmark/benchmark.h>

namespace
{
// The hit every bullet, pellet and explosion victim takes: a bullet through a defence of three
// entries, a listener on each hit event, no point to show particles at. The victim never dies:
// each shot is healed back, so every iteration walks the whole living path.
void BM_OnHit(benchmark::State& state)
{
    HeadlessRunner runner;
    HitEntity& victim = runner.GetScene().CreateGameObject("Victim").AddComponent<HitEntity>();
    HitEntity& shooter = runner.GetScene().CreateGameObject("Shooter").AddComponent<HitEntity>();
    victim.Defence.SetValue(DamageType::MeleeHit, 0.1f);
    victim.Defence.SetValue(DamageType::Explosion, 0.3f);
    victim.Defence.SetValue(DamageType::Bullet, 0.25f);
    victim.Initialization(true);
    float taken = 0.0f;
    int hits = 0;
    victim.OnHitEvent.Add(victim, [&hits](HitEntity*) { ++hits; });
    victim.DamageEvent.Add(victim, [&taken](float damage, HitEntity*) { taken += damage; });
    const Vector3 direction{0.0f, 0.0f, 1.0f};

    for (auto _ : state)
    {
        victim.OnHit(DamageType::Bullet, &shooter, 40.0f, Vector3::Zero, direction, 0.1f);
        victim.Health->Current = victim.Health->Max;
        benchmark::DoNotOptimize(taken);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_OnHit);
} // namespace

BENCHMARK_MAIN();
