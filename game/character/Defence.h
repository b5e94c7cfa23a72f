#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/character/DamageType.h"
#include "game/character/DefencePrimitive.h"

#include <cstddef>
#include <vector>

// An entity's protection per kind of damage. Every value stays within [MinLimit, MaxLimit]; a kind
// without an entry has no defence. Buffs combine tables with the operators: base + burst * stacks.
class Defence
{
public:
    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    void Reflect(FieldVisitor& visitor);

    void Init(int capacity) { defencePrimitives.reserve(static_cast<std::size_t>(capacity)); }
    // The multiplier of the last entry of the kind; 0 when there is none.
    float GetValue(DamageType type) const;
    // Clamped to the limits, into the first entry of the kind, or a new entry when there is none.
    void SetValue(DamageType type, float value);
    // The other's limits, then each of its entries; entries of kinds the other lacks stay.
    void Set(const Defence& other);
    // The other's limits are added first, then each of its entries to this one's value.
    void Add(const Defence& other);
    // Each of the other's entries taken from this one's value; the limits stay as they are.
    void Sub(const Defence& other);

    Defence operator+(const Defence& other) const;
    Defence operator-(const Defence& other) const;
    Defence operator*(float factor) const;
};
