/*
 * Times single math and text-formatting calls, one benchmark per call. Where the cost could depend
 * on the input, a benchmark first fills 1,024 values from a fixed seed, outside the timed loop,
 * and then walks through them in a circle, so drawing the inputs is not part of the time. Results
 * go to DoNotOptimize, without which the compiler could drop calls whose value nobody reads.
 */
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

// The calls a frame makes thousands of times (transform poses, camera smoothing) and the text a HUD
// rebuilds every frame: what they cost decides whether callers may use them freely.
namespace
{
std::vector<Vector3> Angles(int count)
{
    Random random(1);
    std::vector<Vector3> angles;
    for (int i = 0; i < count; ++i)
        angles.emplace_back(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f),
                            random.Range(0.0f, 360.0f));
    return angles;
}

void BM_EulerToQuaternion(benchmark::State& state)
{
    std::vector<Vector3> angles = Angles(1024);
    // The index grows without a bound and the mask wraps it: 1023 is followed by 1024 & 1023 = 0.
    // This works because the vector holds a power of two, so a new size needs a new mask.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Quaternion::Euler(angles[i++ & 1023]));
}
BENCHMARK(BM_EulerToQuaternion);

void BM_QuaternionToEuler(benchmark::State& state)
{
    std::vector<Quaternion> rotations;
    for (const Vector3& euler : Angles(1024))
        rotations.push_back(Quaternion::Euler(euler));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rotations[i++ & 1023].EulerAngles());
}
BENCHMARK(BM_QuaternionToEuler);

void BM_LookRotation(benchmark::State& state)
{
    // Angles double as directions here: components run from 0 to 360, so the vectors are far from
    // unit length.
    std::vector<Vector3> directions = Angles(1024);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Quaternion::LookRotation(directions[i++ & 1023]));
}
BENCHMARK(BM_LookRotation);

void BM_TrsInverse(benchmark::State& state)
{
    Matrix4x4 pose = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pose.Inverse());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TrsInverse);

void BM_SmoothDampVector(benchmark::State& state)
{
    Vector3 position;
    Vector3 velocity;
    Vector3 target(10, 5, -3);
    for (auto _ : state)
    {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // At the target the damping would have no distance left to cover, so the position starts
        // again from zero while the velocity carries over.
        if (position == target)
            position = Vector3::Zero;
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_SmoothDampVector);

void BM_FloatToText(benchmark::State& state)
{
    Random random(2);
    std::vector<float> values;
    for (int i = 0; i < 1024; ++i)
        values.push_back(random.Range(-1000.0f, 1000.0f));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloatToText(values[i++ & 1023]));
}
BENCHMARK(BM_FloatToText);

void BM_FormatFixed(benchmark::State& state)
{
    float value = 1234.5678f;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFixed(value, 0));
}
BENCHMARK(BM_FormatFixed);

void BM_RandomRange(benchmark::State& state)
{
    Random random(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(random.Range(0, 100));
}
BENCHMARK(BM_RandomRange);
} // namespace

BENCHMARK_MAIN();
