/*
 * Holds one row of a faction relation table and tests whether it applies to a given pair.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/character/Faction.h"
#include "game/character/Relations.h"

// How two NPC factions stand toward each other; the pair matches in either order.
struct NpcRelations
{
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    // A row of factions A and B matches (A, B) and (B, A), but not (A, A); that needs A in both
    // fields.
    bool Pairs(Faction first, Faction second) const
    {
        return (FirstFaction == first && SecondFaction == second) ||
               (FirstFaction == second && SecondFaction == first);
    }

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("FirstFaction", FirstFaction);
        visitor.Field("SecondFaction", SecondFaction);
        visitor.Field("TheirRelations", TheirRelations);
    }
};
