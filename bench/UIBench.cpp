/*
 * Times whole runner steps, and a bare UI raycast, over interfaces built in a headless runner.
 * Each benchmark builds its own scene, steps once before the timed loop so that first-frame work
 * stays out of the result, then repeats one operation per iteration. The drag benchmarks also feed
 * a scripted touch ahead of every step, and their frame counter has to advance together with the
 * runner.
 */
#include "bench/BenchHud.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// No input is scripted here, so this is the baseline for the drag benchmark on the same HUD.
// Running it at 100 and 400 shows how the cost grows with the HUD's size.
void BM_HudFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    BuildHud(runner, static_cast<int>(state.range(0)));
    runner.Step();
    for (auto _ : state)
        runner.Step();
    // Read once after the loop, so the counter holds the last frame's draw commands, not a sum
    // over iterations.
    state.counters["commands"] =
        static_cast<double>(runner.GetRuntime().GetService<UISystem>().GetDrawList().GetCommands().size());
}
BENCHMARK(BM_HudFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state)
{
    HeadlessRunner runner;
    BuildHud(runner, static_cast<int>(state.range(0)));
    runner.Step();
    UISystem& ui = runner.GetRuntime().GetService<UISystem>();
    // The hit list is otherwise unused; DoNotOptimize keeps the compiler from dropping the work
    // that produces it.
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.RaycastAll({960, 540}));
}
BENCHMARK(BM_RaycastAll)->Arg(400)->Unit(benchmark::kMicrosecond);

// Two thumbs held on the HUD and moving every frame: the dispatch of a playing player.
void BM_TwoFingerDragFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    BuildHud(runner, static_cast<int>(state.range(0)));
    ScriptedInput script(runner.GetRuntime());
    script.Touch(0, 0, {300, 300});
    script.Touch(0, 1, {1600, 300});
    runner.Step();
    // Frame 0 holds the touches and has already been stepped, so the moves begin at 1.
    int frame = 1;
    for (auto _ : state)
    {
        // Runs from 0 to 39 and then drops back: at frame 39 the first finger is at x 339, at
        // frame 40 it is at 300 again.
        float wobble = static_cast<float>(frame % 40);
        script.MoveTouch(frame, 0, {300 + wobble, 300});
        script.MoveTouch(frame, 1, {1600 - wobble, 300 + wobble});
        runner.Step();
        ++frame;
    }
}
BENCHMARK(BM_TwoFingerDragFrame)->Arg(400)->Unit(benchmark::kMicrosecond);
// A shop catalogue: a scroll view whose grid holds `items` cards, each a frame with an icon, a name and a
// price button; six levels deep, the list dragged every frame.
void BM_CatalogueScrollFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& shop = AddElement(runner, canvas, {0, 0}, {1200, 800}).GetGameObject();
    shop.AddComponent<UIImage>();
    ScrollView& scroll = shop.AddComponent<ScrollView>();
    RectTransform& viewport = AddElement(runner, shop, {0, 0}, {1200, 800});
    RectTransform& content = AddElement(runner, viewport.GetGameObject(), {0, 0}, {1200, 800});
    // Both anchors and the pivot sit at y = 1, so that edge stays in place when the grid changes
    // the content's height.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    GridLayoutGroup& grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({280, 320});
    grid.SetSpacing({20, 20});
    grid.SetFitContent(true);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    // Each card takes five elements, three with images and two with text, so 60 cards add 300.
    // Their combined area is over five times the viewport's, which leaves the list something to
    // scroll.
    for (int index = 0; index < state.range(0); ++index)
    {
        GameObject& card = AddElement(runner, content.GetGameObject(), {0, 0}, {280, 320}).GetGameObject();
        card.AddComponent<UIImage>();
        AddElement(runner, card, {0, 40}, {200, 200}).GetGameObject().AddComponent<UIImage>();
        AddElement(runner, card, {0, -90}, {260, 40})
            .GetGameObject()
            .AddComponent<Text>()
            .SetText("喷气背包 Jetpack");
        GameObject& price = AddElement(runner, card, {0, -135}, {200, 40}).GetGameObject();
        price.AddComponent<UIImage>();
        price.AddComponent<Button>();
        AddElement(runner, price, {0, 0}, {200, 40}).GetGameObject().AddComponent<Text>().SetText("1200");
    }
    ScriptedInput script(runner.GetRuntime());
    script.Touch(0, 0, {960, 540});
    runner.Step();
    int frame = 1;
    for (auto _ : state)
    {
        // The finger moves one unit a frame, from 540 up to 739, then jumps back by 199 when the
        // remainder wraps at frame 200.
        script.MoveTouch(frame, 0, {960, 540 + static_cast<float>(frame % 200)});
        runner.Step();
        ++frame;
    }
    state.counters["commands"] =
        static_cast<double>(runner.GetRuntime().GetService<UISystem>().GetDrawList().GetCommands().size());
}
BENCHMARK(BM_CatalogueScrollFrame)->Arg(60)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
