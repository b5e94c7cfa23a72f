#pragma once

#include "engine/animation/AnimatorController.h"

#include <string>
#include <vector>

// One animator's parameter values, by id (AnimatorHash of the name). A write to a name the
// controller lacks, or of the wrong kind, is logged once per parameter and ignored: a motor that
// writes "Forward" every frame must not flood the log, and must not stop.
class AnimatorParameters
{
public:
    AnimatorParameters() = default;
    explicit AnimatorParameters(const AnimatorController* controller);

    void SetOwnerName(std::string name) { ownerName = std::move(name); } // names the object in errors
    void ResetToDefaults();

    bool Has(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const; // bools and triggers
    void SetFloat(int id, float value);
    // Smooths toward value over dampTime with the caller's delta, carrying a velocity per parameter
    // between calls, as a critically damped spring without a speed limit.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);

    // By index, for the evaluation, which has resolved its parameters already.
    const AnimatorValue& ValueAt(int index) const { return values[index]; }
    void ClearTriggerAt(int index) { values[index].boolValue = false; }

    // Copies the values of parameters of the same name and kind; the others keep their defaults.
    void CopyMatching(const AnimatorParameters& other);

private:
    int Resolve(int id, AnimatorParameterType wanted, bool triggerToo, const char* operation) const;
    void Complain(int id, const char* problem, const char* operation) const;

    const AnimatorController* controller = nullptr;
    std::vector<AnimatorValue> values;
    std::vector<float> dampVelocities;
    std::string ownerName;
    mutable std::vector<int> reportedIds;
};
