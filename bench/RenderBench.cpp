#include "bench/DrawnFrames.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// Frames of a 1 km x 1 km city of 20,000 boxes drawn through the GL backend at 1280 x 720 (run under
// Xvfb for Mesa's llvmpipe). Each iteration is one whole frame: collect, cull, sort, draw, finish.
namespace
{
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int CellsPerSide = 100; // 10 m cells
constexpr float CellSize = 10.0f;
constexpr float CityHalf = CellsPerSide * CellSize * 0.5f;
constexpr float StreetFarClip = 400.0f;
constexpr int WarmUpFrames = 5;

const std::array<Color, 5> Facades = {Color(0.8f, 0.4f, 0.3f), Color(0.9f, 0.8f, 0.5f),
                                      Color(0.5f, 0.6f, 0.8f), Color(0.6f, 0.7f, 0.5f),
                                      Color(0.8f, 0.8f, 0.8f)};

class CityFrame
{
public:
    explicit CityFrame(benchmark::State& state) : context("RenderBench", Width, Height, true)
    {
        if (!context.IsOpen())
        {
            state.SkipWithError(("no GL context: " + context.GetError()).c_str());
            return;
        }
        backend = std::make_unique<GlBackend>();
        RenderSystem& render = RenderSystem::Get();
        render.SetBackend(backend.get());
        render.SetScreenSize(Width, Height);
        GameObject& sun = runner.GetScene().CreateGameObject("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<Light>();
        RenderSettings::SetFog(true);
        RenderSettings::SetFogStartDistance(StreetFarClip / 4);
        RenderSettings::SetFogEndDistance(StreetFarClip);
    }

    ~CityFrame()
    {
        if (backend)
            RenderSystem::Get().SetBackend(nullptr);
    }

    bool IsReady() const { return backend != nullptr; }

    // Each 10 m cell holds two buildings side by side, 4 m apart from the next row: the streets.
    void BuildCity(int boxes)
    {
        Random random(11);
        int made = 0;
        for (int x = 0; x < CellsPerSide && made < boxes; ++x)
            for (int z = 0; z < CellsPerSide && made < boxes; ++z)
                for (int part = 0; part < 2 && made < boxes; ++part, ++made)
                {
                    const float height = random.Range(4.0f, 40.0f);
                    const Vector3 position(-CityHalf + x * CellSize + 2.5f + part * 5.0f, height * 0.5f,
                                           -CityHalf + z * CellSize + 3.0f);
                    GameObject& box = runner.GetScene().CreateGameObject("Building");
                    box.GetTransform().SetPosition(position);
                    box.GetTransform().SetLocalScale({4.0f, height, 6.0f});
                    box.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
                    box.AddComponent<MeshRenderer>().SetSharedMaterial(&MaterialCache::Get(
                        "Diffuse", Facades[random.Range(0, static_cast<int>(Facades.size()))]));
                }
    }

    Camera& AddCamera(const Vector3& position, const Vector3& euler, float farClip)
    {
        GameObject& eye = runner.GetScene().CreateGameObject("Eye");
        eye.SetTag(Camera::MainCameraTag);
        eye.GetTransform().SetPosition(position);
        eye.GetTransform().SetEulerAngles(euler);
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetFarClipPlane(farClip);
        return camera;
    }

    void Run(benchmark::State& state)
    {
        TimeDrawnFrames(state, runner, WarmUpFrames);
        state.counters["shadowCasters"] = RenderSystem::Get().GetStats().shadowCasters;
    }

    HeadlessRunner runner;

private:
    GlContext context;
    std::unique_ptr<GlBackend> backend;
};

// 2 m above a street at the city's west edge, looking east along it.
void StreetView(CityFrame& frame)
{
    frame.BuildCity(20000);
    frame.AddCamera({-CityHalf, 2.0f, -CityHalf + 8.0f}, {0, 90, 0}, StreetFarClip);
}

void BM_CityStreetView(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    StreetView(frame);
    frame.Run(state);
}
BENCHMARK(BM_CityStreetView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityNoCulling(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    StreetView(frame);
    RenderSystem::Get().SetCullingEnabled(false);
    frame.Run(state);
}
BENCHMARK(BM_CityNoCulling)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same street with the quality level's shadows off, and with no drawing at all (the null backend):
// what the shadow pass and the CPU's collect, cull and sort each cost.
void BM_CityStreetViewNoShadows(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    StreetView(frame);
    RenderSystem::Get().SetShadowsEnabled(false);
    frame.Run(state);
}
BENCHMARK(BM_CityStreetViewNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityStreetViewCpuOnly(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    StreetView(frame);
    // A recording backend, because the render system skips whole frames for a backend nobody reads:
    // the gathering, culling and sorting must still run for there to be anything to time.
    NullBackend cpuOnly;
    RenderSystem::Get().SetBackend(&cpuOnly);
    frame.Run(state);
    RenderSystem::Get().SetBackend(nullptr);
}
BENCHMARK(BM_CityStreetViewCpuOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The street camera over an empty world: what clearing, the sky and finishing a 1280 x 720 frame cost
// before any box is drawn.
void BM_EmptyStreet(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    frame.AddCamera({-CityHalf, 2.0f, -CityHalf + 8.0f}, {0, 90, 0}, StreetFarClip);
    frame.Run(state);
}
BENCHMARK(BM_EmptyStreet)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every box in view: from high above the city's corner, looking across it.
void BM_Boxes(benchmark::State& state)
{
    CityFrame frame(state);
    if (!frame.IsReady())
        return;
    frame.BuildCity(static_cast<int>(state.range(0)));
    frame.AddCamera({-CityHalf - 300.0f, 600.0f, -CityHalf - 300.0f}, {35, 45, 0}, 3000.0f);
    frame.Run(state);
}
BENCHMARK(BM_Boxes)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
