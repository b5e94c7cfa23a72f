#pragma once

#include "engine/math/Vector2.h"
#include "game/controls/WeightedMeanFilter.h"

// Smooths a 2D input (a stick, a pointer, a velocity) over its last samples.
class InputFilter : public WeightedMeanFilter<Vector2>
{
public:
    using WeightedMeanFilter::WeightedMeanFilter;

    // Every sample becomes v; the value stays as it was until the next sample.
    void Reset(Vector2 v) { FillSamples(v); }
};
