#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/character/Faction.h"
#include "game/character/NpcRelations.h"
#include "game/character/PlayerRelations.h"
#include "game/character/Relations.h"
#include "game/core/SlowUpdateProc.h"

#include <array>
#include <string_view>
#include <vector>

class GameObject;
class HitEntity;

// Who is friend or foe: the player's relation value toward each faction and the fixed relations
// between NPC factions. Crimes lower the police relation and that of the police's friends; the
// police relation gives the wanted stars and warms up again after a quiet spell. The profile keeps
// the player's relations, police and civilians aside, as two parallel arrays: the faction numbers
// and their values.
class FactionsManager : public Component
{
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    static constexpr float PolliceAttentionTime = 20.0f;      // quiet seconds before the police calm down
    static constexpr float PoliceRelationWarmingValue = 0.5f; // added each calming second
    static constexpr float SlowUpdatePeriod = 1.0f;
    static constexpr int MaxStars = 5;
    static constexpr std::array<Faction, 2> ignoredFactionsToSave = {Faction::Police, Faction::Civilian};

    // The registered manager; throws "FactionsManager is not initialized" when there is none.
    static FactionsManager& Instance();
    static bool Exists();

    static void ClearPlayerRelations();

    void Reflect(FieldVisitor& visitor) override;

    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    // The pair's relation from the table; a pair not listed is added as neutral.
    Relations GetNpcRelations(Faction firstFac, Faction secondFac);
    // The wanted level: a star for every two points below zero of the police relation.
    int CurrentStarsCount();

    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    // The same change for every faction the table lists as friendly with the root faction.
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

    void CommitedACrime();
    // An attack becomes a crime once per victim and life, for victims the police protect.
    void PlayerAttackHuman(HitEntity* victim);
    // A hit on the victim by the owner: PlayerAttackHuman when the owner is of the player's faction
    // (logged when no manager is there to book it).
    static void OnHitBy(const HitEntity* owner, HitEntity& victim);

    void SavePlayerRelations();

    std::vector<PlayerRelations> PlayerDefaultRelations;
    std::vector<NpcRelations> NpcRelationsList;
    Ref<Slider> CopRelationSlider;    // the stars
    Ref<Slider> CopRelationSubSlider; // the police relation's points below zero

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    // The player's record of the faction, made at 0 when there is none.
    PlayerRelations& PlayerRecord(Faction faction);
    template <typename Change> void ChangeFriendlyFactions(Faction rootFaction, const Change& change);
    void RefreshCopSliders(Faction changed);
    void CalmDown();
    void LoadPlayerRelations();
    void LoadDefaultFactionsValues();
    void OnVictimReturned(GameObject& victim);
    static bool IsIgnoredToSave(Faction faction);

    std::vector<PlayerRelations> playerRelationsList;
    std::vector<Ref<HitEntity>> victimsList;
    SlowUpdateProc slowUpdateProc{[this] { CalmDown(); }, SlowUpdatePeriod};
    float lastCrimeTime = 0.0f; // game time
};
