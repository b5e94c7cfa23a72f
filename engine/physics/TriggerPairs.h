#pragma once

// Internal to engine/physics: the pairs the trigger narrow phase holds, each with whether it touches
// now. A street of NPCs keeps thousands of them (sight spheres and sensors against bodies); the
// contacts of a step read this packed list instead of walking a manifold per pair.

#include "engine/physics/ContactTracker.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class btCollisionShape;

class TriggerPairs
{
public:
    struct Pair
    {
        ContactPairKey key;
        bool touching = false;
    };

    // Names the collider a shape belongs to by its world serial; 0 when it is none of the world's.
    using SerialOf = std::uint32_t (*)(const btCollisionShape& shape);

    explicit TriggerPairs(SerialOf serialOf) : serialOf(serialOf) {}

    // Takes the pair of two shapes on, untouched. slot receives its place and is kept up to date while
    // others leave; it is -1 when a shape is not the world's (such a pair never touches).
    void Add(const btCollisionShape& a, const btCollisionShape& b, int& slot);
    void Remove(int& slot);
    void SetTouching(int slot, bool touching)
    {
        if (slot >= 0)
            pairs[std::size_t(slot)].touching = touching;
    }
    // In no order.
    std::span<const Pair> Get() const { return pairs; }
    // Every pair's place in Get, in ascending key order. Sorted again only after pairs came or went:
    // a crowd keeps the same pairs step after step, touching or not.
    std::span<const std::uint32_t> InKeyOrder();

private:
    SerialOf serialOf;
    std::vector<Pair> pairs;
    std::vector<int*> slots; // beside pairs: where each pair's place is kept
    std::vector<std::uint32_t> order;
    bool orderStale = false;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorting, scratch; // (key, place) while sorting
};
