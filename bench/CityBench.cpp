#include "bench/DrawnFrames.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunOptions.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/city/CityBuilder.h"
#include "game/city/StartAtMarker.h"

#include <benchmark/benchmark.h>

#include <memory>

// The shipped city: how long raising it takes, and one street-level frame of it at 1280 x 720
// through the GL backend (run under Xvfb for Mesa's llvmpipe).
namespace
{
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int WarmUpFrames = 100; // the city built, the navigation mesh baked, the hero landed

// Builds the city inactive, so that the timed activation is the whole build.
CityBuilder& AddCity(Scene& scene)
{
    GameObject& city = scene.CreateGameObject("City");
    city.SetActive(false);
    CityBuilder& builder = city.AddComponent<CityBuilder>();
    builder.SetWriteMapPicture(false);
    return builder;
}

void BM_BuildCity(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto runner = std::make_unique<HeadlessRunner>();
        CityBuilder& builder = AddCity(runner->GetScene());
        state.ResumeTiming();
        builder.GetGameObject().SetActive(true);
        runner->StepPhysics(1); // the colliders reach the world
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the game starts: the camera 3.2 m up and 7 m behind the start point, looking at the hero.
void BM_CityFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    GlContext context("CityBench", Width, Height, true);
    if (!context.IsOpen())
    {
        state.SkipWithError(("no GL context: " + context.GetError()).c_str());
        return;
    }
    GlBackend backend;
    RenderSystem& render = RenderSystem::Get();
    render.SetBackend(&backend);
    render.SetScreenSize(Width, Height);

    AddCity(runner.GetScene()).GetGameObject().SetActive(true);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogStartDistance(120.0f);
    RenderSettings::SetFogEndDistance(420.0f);
    GameObject& sun = runner.GetScene().CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>();
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    eye.SetTag(Camera::MainCameraTag);
    eye.AddComponent<Camera>().SetFarClipPlane(450.0f);
    StartAtMarker& place = eye.AddComponent<StartAtMarker>();
    place.SetPlacement("PlayerStart", Vector3(0.0f, 3.2f, -7.0f), true);
    place.MoveToMarker();

    TimeDrawnFrames(state, runner, 1);
    render.SetBackend(nullptr);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Game scene as a headless run plays it (tests, the soak, replays): the 1280 x 720 virtual
// screen, the fixed frame delta, nothing drawn.
void BM_GameSceneHeadlessFrame(benchmark::State& state)
{
    RunOptions options;
    options.headless = true;
    options.scene = "Game";
    HeadlessRunner runner(options);
    runner.GetRuntime().GetService<RenderSystem>(); // made before the scene, as the launcher does
    runner.GetRuntime().GetService<GuiSystem>();
    if (!ProjectSettings::Load().Start(options.scene))
    {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        runner.Step(); // loaded, built and settled outside the timing
    for (auto _ : state)
        runner.Step();
    state.counters["renderers"] = RenderSystem::Get().GetRendererCount();
    state.counters["objects"] = static_cast<double>(runner.GetScene().GetRootCount());
}
BENCHMARK(BM_GameSceneHeadlessFrame)->Unit(benchmark::kMillisecond);

// The Game scene through the game's own window at its start view, overlay on, the frame measured
// from the events to the present: against BM_CityFrame it shows what the window itself costs.
void BM_WindowedGameFrame(benchmark::State& state)
{
    RunOptions options;
    options.scene = "Game";
    options.paced = false; // measured as fast as it runs, whatever the display
    WindowedRunner runner(options);
    if (!runner.IsOpen())
    {
        state.SkipWithError(("no window: " + runner.GetError()).c_str());
        return;
    }
    if (!ProjectSettings::Load().Start(options.scene))
    {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    TimeDrawnFrames(state, runner, WarmUpFrames);
}
BENCHMARK(BM_WindowedGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
