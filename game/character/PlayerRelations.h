#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/character/Faction.h"
#include "game/character/Relations.h"

// The player's standing with one faction, an unbounded number: -10 and below is hostile, 10 and
// above friendly.
class PlayerRelations
{
public:
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    static constexpr float OneStarWeight = 2.0f; // police relation points per wanted star

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    void Reflect(FieldVisitor& visitor);

    Relations CurrentRelations() const;
    // Sets the value that stands for the relation: -10, 0 or 10.
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float value) { RelationValue += value; }
};
