#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>

// A seedable random source. Runs are reproducible: the same seed gives the same sequence on every
// machine (our own generator, not the standard library's implementation-defined distributions).
// Systems take a Random& where tests want to steer them; the rest use Random::Global().
class Random
{
public:
    explicit Random(std::uint32_t seed = DefaultSeed) { SetSeed(seed); }

    static constexpr std::uint32_t DefaultSeed = 12345;

    // The process-wide default source; reseeded by --seed and between tests.
    static Random& Global();

    void SetSeed(std::uint32_t seed);

    float Value();                     // in [0, 1], both ends included
    float Range(float min, float max); // in [min, max], both ends included
    int Range(int min, int max);       // in [min, max): the upper bound is never drawn; min when max <= min
    bool Coin() { return (NextUInt() & 1u) != 0; }
    Vector2 InsideUnitCircle(); // uniform over the disc of radius 1
    Vector3 InsideUnitSphere(); // uniform over the ball of radius 1
    Vector3 OnUnitSphere();     // a uniform direction

    // A uniformly chosen element of a vector, array or span; null when it is empty.
    template <typename Container> auto* Choice(Container& items)
    {
        return items.empty() ? nullptr : &items[ChoiceIndex(items.size())];
    }

    std::uint32_t NextUInt(); // 32 uniform bits

private:
    std::size_t ChoiceIndex(std::size_t count);

    std::uint32_t state[4];
};
