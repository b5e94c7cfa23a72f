#pragma once

#include "game/character/Faction.h"
#include "game/core/SerialTraits.h"

class FieldVisitor;

// A change of the hero's standing with one faction, paid with a reward.
struct FactionRelationReward
{
    ::Faction Faction = ::Faction::NoneFaction;
    float ChangeRelationValue = 0.0f; // added to the hero's relation value of that faction

    void Reflect(FieldVisitor& visitor);
    static const SerialRecordBinding<FactionRelationReward>& SerialBinding();
};

template <> struct SerialTraits<FactionRelationReward> : SerialRecordTraits<FactionRelationReward>
{
};
