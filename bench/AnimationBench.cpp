#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StandInFigure.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

namespace
{
// Pace targets a pedestrian cycles through, m/s: standing, strolling, hurrying, running.
constexpr float Paces[] = {0.0f, 1.2f, 1.8f, 5.0f};
constexpr long FramesPerPace = 100; // two seconds at the default frame

// The city's pedestrians: stand-in figures of the hero's skeleton on the locomotion controller,
// moved by root motion.
class Crowd
{
public:
    Crowd(HeadlessRunner& runner, int count)
    {
        AnimationAssets& assets = runner.GetRuntime().GetService<AnimationAssets>();
        auto avatar = assets.GetAvatar("Hero");
        auto controller = assets.GetController("HeroLocomotion");
        for (int i = 0; i < count; ++i)
        {
            GameObject& walker = runner.GetScene().CreateGameObject("Pedestrian");
            walker.GetTransform().SetPosition(
                {static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
            walker.AddComponent<StandInFigure>().Build(avatar);
            Animator& animator = walker.AddComponent<Animator>();
            animator.SetAvatar(avatar);
            animator.SetController(controller);
            animator.SetApplyRootMotion(true);
            animators.push_back(&animator);
        }
        runner.Step(HeadlessRunner::DefaultDelta); // binds every animator and enters its first state
    }

    // Speed damped toward a new pace every two seconds, neighbours out of step, so that
    // transitions and fades run all the time, as they do on a street.
    void Drive(long frame)
    {
        for (std::size_t i = 0; i < animators.size(); ++i)
        {
            long pace = (frame / FramesPerPace + static_cast<long>(i)) % static_cast<long>(std::size(Paces));
            animators[i]->SetFloat(speed, Paces[pace], 0.1f, HeadlessRunner::DefaultDelta);
        }
    }

    std::vector<Animator*> animators;
    int speed = Animator::StringToHash("Speed");
};

// The animators' own work in a frame: parameters, states, root motion and bone poses.
void BM_Animators(benchmark::State& state)
{
    HeadlessRunner runner;
    Crowd crowd(runner, static_cast<int>(state.range(0)));
    long frame = 0;
    for (auto _ : state)
    {
        crowd.Drive(frame++);
        for (Animator* animator : crowd.animators)
            animator->Update(HeadlessRunner::DefaultDelta);
    }
    benchmark::DoNotOptimize(crowd.animators.front()->GetTransform().GetPosition());
}
BENCHMARK(BM_Animators)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same crowd as a whole headless frame, where the renderer also gathers every figure's boxes.
void BM_AnimatorsFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    Crowd crowd(runner, static_cast<int>(state.range(0)));
    long frame = 0;
    for (auto _ : state)
    {
        crowd.Drive(frame++);
        runner.Step(HeadlessRunner::DefaultDelta);
    }
    benchmark::DoNotOptimize(crowd.animators.front()->GetTransform().GetPosition());
}
BENCHMARK(BM_AnimatorsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
