#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/character/DamageType.h"

// One entry of a defence table: the share of incoming damage of one kind that is absorbed
// (0 none, 1 all).
struct DefencePrimitive
{
    ::DamageType DamageType = ::DamageType::Instant;
    float DefenceMultiplier = 0.0f;

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("DamageType", DamageType);
        visitor.Field("DefenceMultiplier", DefenceMultiplier);
    }
};
