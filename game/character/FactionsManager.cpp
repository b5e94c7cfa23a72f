#include "game/character/FactionsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"
#include "game/core/BaseProfile.h"

static const bool factionsManagerType = ComponentTypes::Register<FactionsManager>("FactionsManager");

FactionsManager& FactionsManager::Instance()
{
    return *FindInstance<FactionsManager>({InstanceKind::Registered});
}

bool FactionsManager::Exists()
{
    return SingleInstance<FactionsManager>::Exists();
}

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
}

void FactionsManager::OnCreate()
{
    RegisterInstance(*this);
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction)
{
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

Relations FactionsManager::GetNpcRelations(Faction firstFac, Faction secondFac)
{
    for (const NpcRelations& relations : NpcRelationsList)
        if (relations.Pairs(firstFac, secondFac))
            return relations.TheirRelations;
    NpcRelationsList.push_back({firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

PlayerRelations& FactionsManager::PlayerRecord(Faction faction)
{
    for (PlayerRelations& record : playerRelationsList)
        if (record.NpcFaction == faction)
            return record;
    playerRelationsList.push_back({faction, 0.0f});
    return playerRelationsList.back();
}
