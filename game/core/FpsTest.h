#pragma once

#include "game/core/PerformanceTest.h"

// Counts the frames drawn in DetectingTime seconds; MaxFps frames a second score 100.
class FpsTest : public PerformanceTest
{
public:
    static float Score(int frames, float detectingTime, float maxFps);

    void Reflect(FieldVisitor& visitor) override;
    void Init() override;
    void EndTesting() override;

protected:
    void OnUpdate() override;

private:
    float maxFps = 58.0f;
    float countdown = 0.0f;
    int frames = 0;
    bool running = false;
};
