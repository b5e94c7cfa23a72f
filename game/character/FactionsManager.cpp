/*
 * Keeps the player's relation value toward each faction and turns attacks on victims friendly with
 * the police into a wanted level. A hit goes from OnHitBy to PlayerAttackHuman and on to
 * CommitedACrime, which lowers the values of the police and their friends; CalmDown raises them
 * again after a quiet spell. Both go through ChangePlayerRelations, which also refreshes the
 * sliders. PlayerRecord and GetNpcRelations add a missing entry, so even a plain query can grow
 * their lists.
 */
#include "game/character/FactionsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/HitEntity.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/ProgressResets.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::PlayerRelations, "FactionsManager",
                                                           [] { FactionsManager::ClearPlayerRelations(); });
} // namespace

static const bool factionsManagerType = ComponentTypes::Register<FactionsManager>("FactionsManager");

constexpr float CopSubSliderMax = 10.0f;
constexpr float CrimeWeight = 1.0f; // relation points a crime costs: half a star

FactionsManager& FactionsManager::Instance()
{
    // FindInstance throws when no manager is registered, so the result is dereferenced unchecked.
    // Callers that may run without a manager ask Exists first, as OnHitBy does.
    return *FindInstance<FactionsManager>({InstanceKind::Registered});
}

bool FactionsManager::Exists()
{
    return SingleInstance<FactionsManager>::Exists();
}

// Works without a manager in the scene. It clears the stored arrays only; the playerRelationsList
// of a running manager keeps its values.
void FactionsManager::ClearPlayerRelations()
{
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

void FactionsManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PlayerDefaultRelations", PlayerDefaultRelations);
    visitor.Field("NpcRelationsList", NpcRelationsList);
    visitor.Field("CopRelationSlider", CopRelationSlider);
    visitor.Field("CopRelationSubSlider", CopRelationSubSlider);
}

void FactionsManager::OnCreate()
{
    RegisterInstance(*this);
    if (Slider* sub = CopRelationSubSlider.Get())
    {
        sub->SetMaxValue(CopSubSliderMax);
        sub->SetValue(0.0f);
    }
    if (Slider* stars = CopRelationSlider.Get())
    {
        stars->SetMaxValue(static_cast<float>(MaxStars));
        stars->SetValue(0.0f);
    }
    // Stored values go in before the defaults, which fill only the gaps. In the other order the
    // clear in LoadPlayerRelations would throw the defaults away.
    LoadPlayerRelations();
    LoadDefaultFactionsValues();
}

void FactionsManager::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction)
{
    // Tested before equality, so two entities of NoneFaction are neutral and not friends.
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction)
        return Relations::Friendly;
    if (entityFaction == Faction::Player)
        return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player)
        return GetPlayerRelations(entityFaction);
    return GetNpcRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction)
{
    return PlayerRecord(faction).CurrentRelations();
}

float FactionsManager::GetPlayerRelationsValue(Faction faction)
{
    return PlayerRecord(faction).RelationValue;
}

float FactionsManager::GetPlayerRelationNormalized(Faction faction)
{
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

Relations FactionsManager::GetNpcRelations(Faction firstFac, Faction secondFac)
{
    // There is no shortcut for equal factions here, unlike in GetRelations: Police with Police is
    // friendly only if the table lists that pair.
    for (const NpcRelations& relations : NpcRelationsList)
        if (relations.Pairs(firstFac, secondFac))
            return relations.TheirRelations;
    // This may reallocate the list, so do not call GetNpcRelations while iterating over
    // NpcRelationsList.
    NpcRelationsList.push_back({firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

int FactionsManager::CurrentStarsCount()
{
    // Only a police relation below zero is wanted: a positive one must not give stars that never calm.
    float wanted = std::max(0.0f, -GetPlayerRelationsValue(Faction::Police));
    // The cast drops the started star: a police value of -3.5 gives 3.5 / 2 = 1.75, so one star.
    return static_cast<int>(wanted / PlayerRelations::OneStarWeight);
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value)
{
    PlayerRecord(faction).ChangeRelationValue(value);
    RefreshCopSliders(faction);
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations)
{
    PlayerRecord(faction).SetCurrentRelations(newRelations);
    RefreshCopSliders(faction);
}

// Change is either a float amount or a Relations state, and its type picks the
// ChangePlayerRelations overload. The loop stays valid because that call touches
// playerRelationsList, not the table being walked.
template <typename Change>
void FactionsManager::ChangeFriendlyFactions(Faction rootFaction, const Change& change)
{
    for (const NpcRelations& relations : NpcRelationsList)
    {
        // A pair such as Police with Police would name the root itself, whose value the caller
        // changes separately; one crime would then cost the police relation 2 points instead of 1.
        if (relations.TheirRelations != Relations::Friendly ||
            relations.FirstFaction == relations.SecondFaction)
            continue;
        Faction other = Faction::NoneFaction;
        if (relations.FirstFaction == rootFaction)
            other = relations.SecondFaction;
        else if (relations.SecondFaction == rootFaction)
            other = relations.FirstFaction;
        if (other != Faction::NoneFaction)
            ChangePlayerRelations(other, change);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount)
{
    ChangeFriendlyFactions(rootFaction, amount);
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations)
{
    ChangeFriendlyFactions(rootFaction, newRelations);
}

void FactionsManager::CommitedACrime()
{
    // Once the police are hostile the values sink no further, but the time below is still renewed,
    // so each crime puts off the calming.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile)
    {
        ChangePlayerRelations(Faction::Police, -CrimeWeight);
        ChangeFriendlyFactionsRelation(Faction::Police, -CrimeWeight);
    }
    lastCrimeTime = Time::CurrentTime();
}

void FactionsManager::OnHitBy(const HitEntity* owner, HitEntity& victim)
{
    if (!owner || owner->Faction != Faction::Player)
        return;
    if (Exists())
        Instance().PlayerAttackHuman(&victim);
    else
        Log::Error("FactionsManager is not initialized: the attack on '", victim.GetName(), "' is no crime");
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim)
{
    // A victim already booked returns here, so hitting him again neither costs points nor restarts
    // the quiet time.
    if (!victim ||
        std::find(victimsList.begin(), victimsList.end(), Ref<HitEntity>(victim)) != victimsList.end())
        return;
    if (GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly)
        return;
    victimsList.emplace_back(victim);
    CommitedACrime();
    // A pooled victim comes back as someone new: its next life may be booked again.
    if (SingleInstance<PoolManager>::Exists())
        PoolManager::Instance().AddBeforeReturnEvent(victim, *this, &FactionsManager::OnVictimReturned);
}

void FactionsManager::OnVictimReturned(GameObject& victim)
{
    // Drops entries whose entity is gone as well, so the list does not collect dead references.
    // That test comes first because the second one dereferences the entry.
    std::erase_if(victimsList, [&victim](const Ref<HitEntity>& listed) {
        return !listed.Get() || &listed->GetGameObject() == &victim;
    });
}

void FactionsManager::CalmDown()
{
    // Exactly 20 quiet seconds are not enough. After one crime (-1) the check at 21 s gives -0.5
    // and the one at 22 s gives 0, where the next test ends the warming.
    if (Time::CurrentTime() - lastCrimeTime <= PolliceAttentionTime)
        return;
    if (GetPlayerRelationsValue(Faction::Police) >= 0.0f)
        return;
    ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
    ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
}

void FactionsManager::RefreshCopSliders(Faction changed)
{
    // Spreading a change to the police's friends also comes through here, but the sliders show the
    // police value alone.
    if (changed != Faction::Police)
        return;
    if (Slider* stars = CopRelationSlider.Get())
        stars->SetValue(static_cast<float>(CurrentStarsCount()));
    if (Slider* sub = CopRelationSubSlider.Get())
        sub->SetValue(std::max(0.0f, -GetPlayerRelationsValue(Faction::Police)));
}

// The reference points into a vector, so it may dangle after the next call that adds a record; use
// it at once.
PlayerRelations& FactionsManager::PlayerRecord(Faction faction)
{
    for (PlayerRelations& record : playerRelationsList)
        if (record.NpcFaction == faction)
            return record;
    playerRelationsList.push_back({faction, 0.0f});
    return playerRelationsList.back();
}

bool FactionsManager::IsIgnoredToSave(Faction faction)
{
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
           ignoredFactionsToSave.end();
}

void FactionsManager::SavePlayerRelations()
{
    std::vector<std::int32_t> factions;
    std::vector<float> values;
    // Both vectors grow in the same pass, so equal indices belong to the same faction.
    // LoadPlayerRelations pairs them by index.
    for (const PlayerRelations& record : playerRelationsList)
        if (!IsIgnoredToSave(record.NpcFaction))
        {
            factions.push_back(static_cast<std::int32_t>(record.NpcFaction));
            values.push_back(record.RelationValue);
        }
    StoreBatch batch; // both arrays reach the disk together, so they never disagree after a crash
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
}

void FactionsManager::LoadPlayerRelations()
{
    std::optional<std::vector<std::int32_t>> factions;
    std::optional<std::vector<float>> values;
    try
    {
        factions = BaseProfile::ResolveArray<std::int32_t>(PlayerRelationsFactionsArrayName);
        values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    }
    catch (const BaseProfile::StoredKindError& error)
    {
        Log::Error("FactionsManager: the stored relations are unreadable (", error.what(),
                   "), using the defaults");
        // The list is still untouched here, so LoadDefaultFactionsValues fills in every default.
        return;
    }
    if (!factions || factions->empty())
        return;
    std::size_t valueCount = values ? values->size() : 0;
    if (valueCount != factions->size())
        Log::Error("FactionsManager: ", factions->size(), " stored factions but ", valueCount,
                   " relation values; the unpaired ones take their defaults");
    playerRelationsList.clear();
    for (std::size_t i = 0; i < std::min(factions->size(), valueCount); ++i)
    {
        std::int32_t number = (*factions)[i];
        // The numbers run from 0 to 10 without a gap, so two bounds are enough. A faction added
        // after Boss has to move the upper bound, or its stored value is skipped.
        if (number < static_cast<std::int32_t>(Faction::NoneFaction) ||
            number > static_cast<std::int32_t>(Faction::Boss))
        {
            Log::Error("FactionsManager: stored faction ", number, " is unknown, skipped");
            continue;
        }
        Faction faction = static_cast<Faction>(number);
        // Checked on loading too, so police or civilian values found in the profile have no
        // effect.
        if (!IsIgnoredToSave(faction))
            playerRelationsList.push_back({faction, (*values)[i]});
    }
}

void FactionsManager::LoadDefaultFactionsValues()
{
    for (const PlayerRelations& defaults : PlayerDefaultRelations)
    {
        // The search covers defaults added earlier in this loop, so of two defaults for one
        // faction the first wins.
        bool listed = std::any_of(
            playerRelationsList.begin(), playerRelationsList.end(),
            [&defaults](const PlayerRelations& record) { return record.NpcFaction == defaults.NpcFaction; });
        if (!listed)
            playerRelationsList.push_back(defaults);
    }
}
