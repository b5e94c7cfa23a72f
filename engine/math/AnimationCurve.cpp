/*
 * Builds, samples and edits a keyframed curve. The constructor sorts whatever keys it gets, the
 * factories go through it, and AddKey inserts at the sorted position, so Evaluate can find a
 * segment by binary search. Evaluate settles the two ends first, then blends the surrounding keys
 * with cubic Hermite weights.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys))
{
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    // Equal times would divide by zero in the slope, so the curve collapses to one key holding
    // startValue.
    if (startTime == endTime)
        return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}});
    float slope = (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, 0.0f, slope}, {endTime, endValue, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    if (startTime == endTime)
        return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}});
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value)
{
    return AnimationCurve({{startTime, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0.0f;
    if (!(time > keys.front().time)) // NaN reads the first value
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The end checks leave a time strictly inside the curve, so both neighbours exist. b is
    // strictly later than a, which keeps span above zero even with duplicate times.
    auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    // Decided before the blend, since an infinite slope would turn the weighted sum into infinity
    // or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    float span = b.time - a.time;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time)
        return -1;
    // Taken before the insert, which may reallocate and invalidate the iterator.
    auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index >= 0 && index < Length())
        keys.erase(keys.begin() + index);
}
