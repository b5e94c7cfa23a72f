#include "engine/animation/AnimatorHash.h"

#include <cstdint>

int AnimatorHash::FromName(std::string_view name)
{
    // 32-bit FNV-1a over the UTF-8 bytes: stable, cheap and well spread for short names.
    std::uint32_t hash = 2166136261u;
    for (char c : name)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}
