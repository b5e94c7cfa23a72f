/*
 * Draws templates by weight and blends several mixes into one. A draw walks the running total of
 * the weights, so entry order decides which range belongs to which template. Both blends end in
 * AverageDistribution, which merges entries by template and normalises the result; the distance
 * blend first works on scaled copies, leaving its inputs untouched.
 */
#include "game/population/PrefabDistribution.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace
{
// A scaled share under this is too small to be worth a pool of its own.
constexpr float DroppedShare = 0.1f;

float Sum(const std::vector<PrefabDistribution::Chance>& chances)
{
    float sum = 0.0f;
    for (const PrefabDistribution::Chance& chance : chances)
        sum += chance.Percent;
    return sum;
}
} // namespace

void PrefabDistribution::Chance::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Prefab", Prefab);
    visitor.Field("Percent", Percent);
}

void PrefabDistribution::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Chances", Chances);
}

GameObject* PrefabDistribution::GetRandomPrefab(Random& random) const
{
    return Chances.empty() ? nullptr : PrefabAtDraw(random.Range(0.0f, Sum(Chances)));
}

// With weights 25 and 75, a draw of 24.99 is below 25 and takes the first; 25 is not, so the total
// moves to 25 and the second is taken, as 25 < 100. The strict comparison also means an entry of
// weight 0 is passed over inside the loop.
GameObject* PrefabDistribution::PrefabAtDraw(float r) const
{
    if (Chances.empty())
        return nullptr;
    float t = 0.0f;
    for (const Chance& chance : Chances)
    {
        if (r < t + chance.Percent)
            return chance.Prefab.Get();
        t += chance.Percent;
    }
    // Reached when r is not below the full sum, which includes the upper end of the range and a
    // list whose weights are all 0.
    return Chances.back().Prefab.Get();
}

PrefabDistribution& PrefabDistribution::Normalize()
{
    // Taken once before the loop, which overwrites the very weights it adds up.
    const float sum = Sum(Chances);
    if (sum == 0.0f)
    {
        Log::Error("PrefabDistribution: the weights of ", Chances.size(),
                   " templates sum to 0, so the mix cannot be normalised and is left as it is");
        return *this;
    }
    // Each share is rounded on its own, so the total can miss 100: weights 1, 1, 1 become 33.33
    // each, 99.99 together.
    for (Chance& chance : Chances)
        chance.Percent = static_cast<float>(Mathf::RoundHalfEven(100.0 / sum * chance.Percent, 2));
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(
    const std::vector<const PrefabDistribution*>& mixes)
{
    PrefabDistribution result;
    for (const PrefabDistribution* mix : mixes)
        for (const Chance& chance : mix->Chances)
        {
            // Templates are matched by object, not by name, so two templates sharing a name stay
            // separate entries.
            auto same = [&chance](const Chance& held) { return held.Prefab.Get() == chance.Prefab.Get(); };
            auto found = std::find_if(result.Chances.begin(), result.Chances.end(), same);
            if (found != result.Chances.end())
                found->Percent += chance.Percent;
            else
                result.Chances.push_back(chance);
        }
    result.Normalize();
    return result;
}

// Distances must not be zero, as each is inverted. For distances 2 and 20 the inverses sum to
// 0.55, so the mixes count for about 0.909 and 0.091 of the blend.
PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& mixDistances)
{
    float a = 0.0f;
    for (const auto& [mix, distance] : mixDistances)
        a += 1.0f / distance;
    std::vector<PrefabDistribution> scaled;
    scaled.reserve(mixDistances.size());
    for (const auto& [mix, distance] : mixDistances)
    {
        PrefabDistribution copy = *mix;
        // Brings each mix to percentages first, so that a mix with large raw weights does not
        // outweigh a nearer one.
        copy.Normalize();
        for (Chance& chance : copy.Chances)
        {
            chance.Percent = 1.0f / distance * (chance.Percent / a);
            // The entry stays in the list with weight 0, so the blend still names the template.
            if (chance.Percent < DroppedShare)
                chance.Percent = 0.0f;
        }
        scaled.push_back(std::move(copy));
    }
    // Pointers are taken only once scaled has stopped growing, and it outlives the call that reads
    // them.
    std::vector<const PrefabDistribution*> inputs;
    for (const PrefabDistribution& mix : scaled)
        inputs.push_back(&mix);
    return AverageDistribution(inputs);
}

std::string PrefabDistribution::GetStatusForLog() const
{
    std::string text;
    for (const Chance& chance : Chances)
        text +=
            FloatToText(chance.Percent) + "% - " + (chance.Prefab ? chance.Prefab->GetName() : "null") + "\n";
    return text;
}
