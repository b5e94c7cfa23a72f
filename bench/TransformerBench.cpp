#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/Transformer.h"
#include "game/weapons/WeaponController.h"

#include <benchmark/benchmark.h>

#include <vector>

// BM_TransformToCar: the one frame of the fold in which the car comes: taken from a warm pool, given
// the robot's record, defence and faction, the robot seated in it and the car driven. Everything
// before that frame, and the stand-up after it, runs with the clock stopped.
// BM_RobotsIdle: fifty robot NPCs standing about, each one's frame and physics step.

namespace
{
constexpr float Step = 0.02f;
constexpr float Fold = 0.3f + 3.54f;

// The hooks of a robot, called by the benchmark as the frame would.
class BenchTransformer : public Transformer
{
public:
    using Transformer::OnFixedUpdate;
    using Transformer::OnUpdate;
};

void BM_TransformToCar(benchmark::State& state)
{
    HeadlessRunner runner;
    runner.SetFixedDeltaTime(Step);
    TestStreet street(runner);
    runner.GetScene().CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
    GameObject* robot = Instantiate("PlayerRobot", Vector3::Zero, Quaternion::Identity);
    if (!robot)
    {
        state.SkipWithError("no robot model");
        return;
    }
    robot->GetComponent<WeaponController>()->AmmoText =
        &runner.GetScene().CreateGameObject("AmmoText").AddComponent<Text>();
    Transformer& transformer = *robot->GetComponent<Transformer>();
    runner.Step(2, Step);
    const int framesBefore = static_cast<int>(Fold / Step) - 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        runner.Step(55, Step); // past the pause between two attempts
        transformer.Transform();
        runner.Step(framesBefore, Step);
        state.ResumeTiming();
        while (transformer.currentForm != TransformerForm::Car)
            runner.Step(1, Step);
        state.PauseTiming();
        transformer.ResetToRobotForm();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransformToCar)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_RobotsIdle(benchmark::State& state)
{
    HeadlessRunner runner;
    std::vector<BenchTransformer*> robots;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& robot = runner.GetScene().CreateGameObject("Robot");
        robot.AddComponent<Rigidbody>();
        robots.push_back(&robot.AddComponent<BenchTransformer>());
    }
    runner.Step(2, Step);
    for (auto _ : state)
        for (BenchTransformer* robot : robots)
        {
            robot->OnUpdate();
            robot->OnFixedUpdate();
        }
}
BENCHMARK(BM_RobotsIdle)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
