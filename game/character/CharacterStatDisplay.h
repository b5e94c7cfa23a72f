#pragma once

#include "engine/core/Component.h"

// Shows one CharacterStat: a HUD bar, a number, or a bar floating over its owner. The stat pushes
// its value in; with DoSlowUpdate the display also redraws itself on a timer.
class CharacterStatDisplay : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    // The maximum is taken when above 0, then the value.
    void Setup(float newMax, float newCurrent);
    // Kept within 0 .. max while there is a maximum, then redrawn.
    void SetCurrent(float value);
    void SetMax(float value);
    void SlowUpdate() { UpdateDisplayValue(); }

    // Redraws from current and max.
    virtual void UpdateDisplayValue() = 0;
    // Reacts to a change of the stat by amount.
    virtual void OnChanged(float amount) = 0;

    float current = 0.0f;
    float max = 100.0f;
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f; // seconds between redraws

protected:
    void OnCreate() override;
};
