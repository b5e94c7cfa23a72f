/*
 * Turns the number of frames in a set time into a score. Init arms the countdown, OnUpdate takes
 * each frame's delta off it and counts the frame, and EndTesting hands the score to the event.
 */
#include "game/core/FpsTest.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

static const bool fpsTestType = ComponentTypes::Register<FpsTest>("FpsTest");

float FpsTest::Score(int frames, float detectingTime, float maxFps)
{
    // With maxFps at 58, 116 frames in 2 s are 58 a second and score 100, and 58 frames score 50;
    // a faster rate goes above 100.
    float meanRate = static_cast<float>(frames) / detectingTime;
    return meanRate * (100.0f / maxFps);
}

void FpsTest::Reflect(FieldVisitor& visitor)
{
    PerformanceTest::Reflect(visitor);
    visitor.Field("MaxFps", maxFps);
}

void FpsTest::Init()
{
    PerformanceTest::Init();
    countdown = detectingTime;
    frames = 0;
    running = true;
}

void FpsTest::EndTesting()
{
    running = false;
    CallEndTestingEvent(Score(frames, detectingTime, maxFps), *this);
}

void FpsTest::OnUpdate()
{
    if (!running)
        return;
    float delta = Time::DeltaTime();
    countdown -= delta;
    if (countdown <= 0.0f)
    {
        EndTesting(); // the frame that ends the test is not in its score
        return;
    }
    ++frames;
}
