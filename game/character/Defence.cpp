/*
 * Keeps a small list of defence values per damage kind and combines such lists. Set, Add and Sub
 * write through SetValue, which clamps to the limits in force at that moment, so the order of
 * limits and values matters. The operators work on a fresh table and leave their operands alone.
 */
#include "game/character/Defence.h"

#include <algorithm>

void Defence::Reflect(FieldVisitor& visitor)
{
    visitor.Field("defencePrimitives", defencePrimitives);
    visitor.Field("MinLimit", MinLimit);
    visitor.Field("MaxLimit", MaxLimit);
}

float Defence::GetValue(DamageType type) const
{
    float value = 0.0f;
    // No early exit: a later entry of the same kind replaces the value found before.
    for (const DefencePrimitive& primitive : defencePrimitives)
        if (primitive.DamageType == type)
            value = primitive.DefenceMultiplier;
    return value;
}

void Defence::SetValue(DamageType type, float value)
{
    // max then min, so a table whose limits cross still yields the upper one, as a plain clamp would
    value = std::min(std::max(value, MinLimit), MaxLimit);
    for (DefencePrimitive& primitive : defencePrimitives)
        if (primitive.DamageType == type)
        {
            primitive.DefenceMultiplier = value;
            return;
        }
    defencePrimitives.push_back({type, value});
}

void Defence::Set(const Defence& other)
{
    // Limits first, since SetValue below clamps to them.
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    for (const DefencePrimitive& primitive : other.defencePrimitives)
        SetValue(primitive.DamageType, primitive.DefenceMultiplier);
}

void Defence::Add(const Defence& other)
{
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    for (const DefencePrimitive& primitive : other.defencePrimitives)
        SetValue(primitive.DamageType, GetValue(primitive.DamageType) + primitive.DefenceMultiplier);
}

void Defence::Sub(const Defence& other)
{
    // A kind this table lacks starts from 0 and gains an entry, clamped like the rest.
    for (const DefencePrimitive& primitive : other.defencePrimitives)
        SetValue(primitive.DamageType, GetValue(primitive.DamageType) - primitive.DefenceMultiplier);
}

Defence Defence::operator+(const Defence& other) const
{
    Defence sum;
    // Into an empty table this folds duplicates into one entry with the last value, the one
    // GetValue reads: 0.2 then 0.7 becomes a single 0.7.
    sum.Set(*this);
    sum.Add(other);
    return sum;
}

Defence Defence::operator-(const Defence& other) const
{
    Defence difference;
    difference.Set(*this);
    difference.Sub(other);
    return difference;
}

Defence Defence::operator*(float factor) const
{
    Defence product;
    product.Set(*this);
    // Written directly, entry by entry, so the clamp is repeated here: with limits 0 to 1, 0.5 * 3
    // gives 1.
    for (DefencePrimitive& primitive : product.defencePrimitives)
        primitive.DefenceMultiplier =
            std::min(std::max(primitive.DefenceMultiplier * factor, MinLimit), MaxLimit);
    return product;
}
