#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"

#include <benchmark/benchmark.h>

// One frame of the seat-pose blend: the hero's hips moved and every bone of his rig turned toward
// its partner in the car model's seat skeleton, at the car's share of 0.2. A blend lasts 3 s; every
// 150 frames the rig is put back standing, so the frames measured are those of a real blend. Heap
// allocations per frame are counted: the walk down the rig must allocate nothing.

namespace
{
constexpr int FramesPerBlend = 150; // 3 s at 50 frames a second
constexpr float Tic = 0.2f;

void BM_SeatPoseBlend(benchmark::State& state)
{
    HeadlessRunner runner;
    runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
    HeroOnGround hero(runner, Vector3::Zero);
    PlayerInteractionsManager& interactions =
        runner.GetScene().CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
    GameObject* model = Instantiate("CarModel", Vector3(3, 0, 0), Quaternion::Identity);
    Transform* seat = model ? model->GetTransform().Find("Skeleton/metarig/hips") : nullptr;
    Transform* hips = hero.player.GetHips();
    if (!seat || !hips)
    {
        state.SkipWithError("no seat skeleton or no hips");
        return;
    }
    runner.Step(2, 0.02f);
    Transform& skeleton = *hips->GetParent();
    const Vector3 standing = hips->GetLocalPosition();
    long frames = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        interactions.MoveCharacterToSitPosition(*hips, *seat, Tic);
        interactions.TweakingSkeleton(*hips, *seat, Tic);
        if (++frames % FramesPerBlend == 0)
        {
            state.PauseTiming();
            hips->SetParent(&skeleton, false);
            hips->SetLocalPosition(standing);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SeatPoseBlend)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
