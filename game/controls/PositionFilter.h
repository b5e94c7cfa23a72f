#pragma once

#include "engine/math/Vector3.h"
#include "game/controls/WeightedMeanFilter.h"

// Smooths a 3D position or velocity over its last samples (the camera modes' followers).
class PositionFilter : public WeightedMeanFilter<Vector3>
{
public:
    using WeightedMeanFilter::WeightedMeanFilter;

    // Every sample becomes v, and so does the value, at once.
    void Reset(Vector3 v)
    {
        FillSamples(v);
        AddSample(v);
    }
};
