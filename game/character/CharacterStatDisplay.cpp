/*
 * Takes in the value and maximum a stat pushes and has the derived class redraw. The optional
 * timer leads to the same redraw.
 */
#include "game/character/CharacterStatDisplay.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"

#include <algorithm>

void CharacterStatDisplay::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("current", current);
    visitor.Field("max", max);
    visitor.Field("DoSlowUpdate", DoSlowUpdate);
    visitor.Field("SlowUpdateRate", SlowUpdateRate);
}

void CharacterStatDisplay::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("SlowUpdate", &CharacterStatDisplay::SlowUpdate);
}

void CharacterStatDisplay::Setup(float newMax, float newCurrent)
{
    // The maximum goes first, because the value is clamped against it: Setup(1000, 500) on a
    // display still at 100 would otherwise show 100.
    SetMax(newMax);
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value)
{
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value)
{
    if (value > 0.0f)
        max = value;
}

void CharacterStatDisplay::OnCreate()
{
    // Found by name, so the string must match the one in ListMethods.
    if (DoSlowUpdate)
        InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}
