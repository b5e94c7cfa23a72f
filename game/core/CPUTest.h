#pragma once

#include "game/core/PerformanceTest.h"

#include <cstddef>
#include <string>
#include <vector>

// Times a fixed text workload each physics step: header lines and line breaks stripped from a
// sequence text by a regular expression, 27 times a step. A step of 10 ms scores 80; a step that
// costs nothing scores 100.
class CPUTest : public PerformanceTest
{
public:
    // Sized so that a step's 27 passes cost 2 to 5 ms on one core of a desktop machine (about 3 ms
    // measured by BM_CpuTestStep); a phone of the game's time takes several times longer.
    static constexpr std::size_t WorkloadBytes = 4 * 1024;

    // The sequence text, made once from a fixed seed: lines of "acgt" under ">" headers.
    static const std::string& Workload();
    // One step's work: the whole-number part of count × 0.27 passes over the workload.
    static void RunPasses(int passes);
    static float Score(double meanMilliseconds);

    void Reflect(FieldVisitor& visitor) override;
    void Init() override;
    void EndTesting() override;
    double GetMeanMilliseconds() const { return mean; }

protected:
    void OnFixedUpdate() override;

private:
    float count = 100.0f;
    float countdown = 0.0f;
    std::vector<double> stepTimes; // milliseconds
    double mean = 0.0;
    bool running = false;
};
