#pragma once

#include "engine/core/Component.h"
#include "game/character/Faction.h"
#include "game/character/NpcRelations.h"
#include "game/character/PlayerRelations.h"
#include "game/character/Relations.h"

#include <string_view>
#include <vector>

// Who is friend or foe: the player's relation value toward each faction and the fixed relations
// between NPC factions. The profile keeps the player's relations as two parallel arrays: the faction
// numbers and their relation values.
class FactionsManager : public Component
{
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // The registered manager; throws "FactionsManager is not initialized" when there is none.
    static FactionsManager& Instance();
    static bool Exists();

    static void ClearPlayerRelations();

    void Reflect(FieldVisitor& visitor) override;

    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    // The pair's relation from the table; a pair not listed is added as neutral.
    Relations GetNpcRelations(Faction firstFac, Faction secondFac);

    std::vector<PlayerRelations> PlayerDefaultRelations;
    std::vector<NpcRelations> NpcRelationsList;

protected:
    void OnCreate() override;

private:
    // The player's record of the faction, made at 0 when there is none.
    PlayerRelations& PlayerRecord(Faction faction);

    std::vector<PlayerRelations> playerRelationsList;
};
