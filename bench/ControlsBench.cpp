#include "engine/app/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"

#include <benchmark/benchmark.h>

// A frame of a player walking and looking about: the on-foot HUD of on-screen controls, W and D
// held, one thumb on the move stick and one on the look pad, both moving, and the input channels'
// refresh (the controls demo's readout makes it, as the camera will). Its cost over an empty frame
// (BM_ControlsFrame/Bare) is what the controls add.
void BM_ControlsFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    SceneManager::Get().LoadScene("ControlsDemo");
    ScriptedInput script(runner.GetRuntime());
    script.PressKey(1, KeyCode::W);
    script.PressKey(1, KeyCode::D);
    script.Touch(1, 0, {500, 400});
    script.Touch(1, 1, {1300, 850});
    runner.Step(2, HeadlessRunner::DefaultDelta);
    int frame = 2;
    for (auto _ : state)
    {
        float wobble = static_cast<float>(frame % 40);
        script.MoveTouch(frame, 0, {540 + wobble, 420});
        script.MoveTouch(frame, 1, {1300 - wobble, 850 + wobble});
        runner.Step();
        ++frame;
    }
}
BENCHMARK(BM_ControlsFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlsFrame_Bare(benchmark::State& state)
{
    HeadlessRunner runner;
    runner.Step();
    for (auto _ : state)
        runner.Step();
}
BENCHMARK(BM_ControlsFrame_Bare)->Name("BM_ControlsFrame/Bare")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
