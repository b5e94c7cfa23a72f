#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

#include <cmath>

// 23 bits of a draw divided by their largest value: exactly 0 and exactly 1 are both reachable.
constexpr std::uint32_t ValueBits = 0x7FFFFFu;

Random& Random::Global()
{
    static Random global;
    return global;
}

void Random::SetSeed(std::uint32_t seed)
{
    // Spread the seed over the whole state with splitmix64, so neighbouring seeds give unrelated sequences
    // and no seed leaves the generator in its all-zero state.
    std::uint64_t mix = seed;
    for (std::uint32_t& word : state)
    {
        mix += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = mix;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
    }
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        state[0] = 1;
}

std::uint32_t Random::NextUInt()
{
    // xoshiro128**: small state, fast, and good enough for games by a wide margin.
    std::uint32_t result = state[1] * 5u;
    result = ((result << 7) | (result >> 25)) * 9u;
    std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = (state[3] << 11) | (state[3] >> 21);
    return result;
}

float Random::Value()
{
    return static_cast<float>(NextUInt() & ValueBits) / static_cast<float>(ValueBits);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 bits onto the span without the low-bit bias of a modulo.
    std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector2 Random::InsideUnitCircle()
{
    // Radius from the square root of a uniform value, so points do not crowd the centre.
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::InsideUnitSphere()
{
    return OnUnitSphere() * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere()
{
    // Uniform height and uniform angle round it give a uniform direction (Archimedes' hat-box theorem).
    float y = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - y * y));
    return {std::cos(angle) * ring, y, std::sin(angle) * ring};
}

std::size_t Random::ChoiceIndex(std::size_t count)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(NextUInt()) * count) >> 32);
}
