#pragma once

#include "engine/render/GlApi.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

// Times whole drawn frames of any runner. The warm-up keeps uploads, and llvmpipe's compiles of each
// program for the states it meets, outside the timing; glFinish makes each frame pay for its own GPU
// work instead of handing it to the next one.
template <typename Runner>
void TimeDrawnFrames(benchmark::State& state, Runner& runner, int warmUpFrames)
{
    for (int frame = 0; frame < warmUpFrames; ++frame)
        runner.Step();
    glFinish();
    for (auto _ : state)
    {
        runner.Step();
        glFinish();
    }
    const RenderSystem::FrameStats& stats = RenderSystem::Get().GetStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["drawn"] = stats.visible;
    state.counters["batches"] = stats.batches;
}
