#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

class FieldVisitor;
class GameObject;
class Random;

// A weighted list of templates: which pedestrians walk a sector, which driver sits in a car. The
// weights need not sum to 100; a draw uses their sum.
class PrefabDistribution
{
public:
    struct Chance
    {
        Ref<GameObject> Prefab;
        float Percent = 0.0f; // a weight; a percentage once normalised
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<Chance> Chances;

    void Reflect(FieldVisitor& visitor);

    // None for an empty mix; the last template when the draw lands exactly on the sum.
    GameObject* GetRandomPrefab(Random& random) const;
    // The template a draw r in [0, sum of the weights] falls on.
    GameObject* PrefabAtDraw(float r) const;
    // Rescales the weights to percentages, two decimals, halves to even. A mix whose weights sum to
    // zero has no proportions to keep: it is logged and left as it is.
    PrefabDistribution& Normalize();
    // Each template once, its raw weights summed over the mixes, then normalised.
    static PrefabDistribution AverageDistribution(const std::vector<const PrefabDistribution*>& mixes);
    // Each mix weighs by the inverse of its distance; a template under a tenth of a percent of the
    // blend is dropped to 0.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& mixDistances);
    std::string GetStatusForLog() const;
};
