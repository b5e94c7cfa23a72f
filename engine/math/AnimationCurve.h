#pragma once

#include <vector>

// One key of a curve: the value at a time and the slopes (value per unit time) arriving and leaving.
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time made of cubic Hermite pieces between keys. Before the first key it holds the first
// value, after the last the last value; an infinite tangent makes a step (the left key's value holds).
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys); // sorted by time here

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // An S-curve with flat ends between the two keys.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float startTime, float endTime, float value);

    float Evaluate(float time) const; // 0 for a curve without keys
    // Inserts the key in time order and returns its index; -1 (and nothing added) when a key already
    // sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index); // an index out of range does nothing
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }

private:
    std::vector<Keyframe> keys; // in time order
};
