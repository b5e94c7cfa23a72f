#pragma once

#include <algorithm>
#include <vector>

// A weighted moving mean over a window of samples, newest first: sample i weighs weightCoef^i, so
// a coefficient of 1 is the plain mean. The value is recomputed on each new sample only.
template <typename V> class WeightedMeanFilter
{
public:
    WeightedMeanFilter(int numSamples, float weightCoef)
        : samples(static_cast<std::size_t>(std::max(numSamples, 1))), weightCoef(weightCoef)
    {
    }

    void AddSample(V sample)
    {
        std::rotate(samples.rbegin(), samples.rbegin() + 1, samples.rend()); // the oldest drops out
        samples.front() = sample;
        V sum{};
        float weight = 1.0f;
        float weights = 0.0f;
        for (const V& each : samples)
        {
            sum = sum + each * weight;
            weights += weight;
            weight *= weightCoef;
        }
        value = sum / weights;
    }

    V GetValue() const { return value; }
    const std::vector<V>& GetSamples() const { return samples; }

protected:
    void FillSamples(V sample) { std::fill(samples.begin(), samples.end(), sample); }

private:
    std::vector<V> samples;
    V value{};
    float weightCoef;
};
