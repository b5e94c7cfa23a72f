// What a world-pose read costs: at the root, at the leaf of a deep chain, and over every bone of a
// street's crowd. A figure's hand sits many levels down and a HUD panel nests six deep, so a read
// must not grow with the depth of what it reads.
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/StandInFigure.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// A chain of `depth` transforms, each a little turned and offset from its parent, like a limb.
std::vector<Transform*> MakeChain(Scene& scene, int depth)
{
    std::vector<Transform*> chain;
    for (int level = 0; level < depth; ++level)
    {
        Transform& link = scene.CreateGameObject("Link").GetTransform();
        if (!chain.empty())
            link.SetParent(chain.back(), false);
        link.SetLocalPosition({0.0f, 0.1f, 0.02f});
        link.SetLocalRotation(Quaternion::Euler(3.0f, 5.0f, 0.0f));
        chain.push_back(&link);
    }
    return chain;
}

// Moves the chain's root, when asked, then reads the world position of the link at `reading`.
void ReadAfterMove(benchmark::State& state, int depth, bool readLeaf)
{
    HeadlessRunner runner;
    std::vector<Transform*> chain = MakeChain(runner.GetScene(), depth);
    Transform& root = *chain.front();
    Transform& read = readLeaf ? *chain.back() : root;
    const bool moved = state.range(1) != 0;
    float x = 0.0f;
    for (auto _ : state)
    {
        if (moved)
            root.SetPosition({x += 0.001f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(read.GetPosition());
    }
}

void BM_WorldPoseRoot(benchmark::State& state)
{
    ReadAfterMove(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_WorldPoseRoot)->ArgNames({"", "moved"})->Args({32, 0})->Args({32, 1});

void BM_WorldPoseDeepChain(benchmark::State& state)
{
    ReadAfterMove(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_WorldPoseDeepChain)->ArgNames({"", "moved"})->Args({32, 0})->Args({32, 1});

// A crowd on the hero's rig: every figure steps forward, then every bone's world matrix is read, as
// the renderer does for the figures' boxes.
void BM_ReadAllBones(benchmark::State& state)
{
    HeadlessRunner runner;
    auto avatar = runner.GetRuntime().GetService<AnimationAssets>().GetAvatar("Hero");
    std::vector<Transform*> figures;
    std::vector<Transform*> bones;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& figure = runner.GetScene().CreateGameObject("Pedestrian");
        figure.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20)});
        figure.AddComponent<StandInFigure>().Build(avatar);
        figures.push_back(&figure.GetTransform());
        for (const AvatarBone& bone : avatar->bones)
            if (Transform* found = figure.GetTransform().Find(bone.path))
                bones.push_back(found);
    }
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 0.01f;
        for (Transform* figure : figures)
            figure->SetLocalPosition(figure->GetLocalPosition() + Vector3(0.0f, 0.0f, step));
        for (Transform* bone : bones)
            benchmark::DoNotOptimize(bone->GetLocalToWorldMatrix());
    }
    state.counters["bones"] = static_cast<double>(bones.size());
}
BENCHMARK(BM_ReadAllBones)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
