#include "game/population/EntityManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/economy/LevelManager.h"

const bool EntityManager::resetRegistered = StaticReset::Register([] { Instance().Clear(); });

EntityManager& EntityManager::Instance()
{
    static EntityManager instance;
    return instance;
}

void EntityManager::Clear()
{
    PlayerKillEvent.Clear();
    enemies.Clear();
    players.Clear();
    killedEntities.Clear();
}

void EntityManager::Register(HitEntity& enemy)
{
    enemies.Add(&enemy);
    killedEntities.Erase(&enemy);
}

void EntityManager::RegisterPlayer(HitEntity& player)
{
    players.Add(&player);
}

HitEntity* EntityManager::Player() const
{
    for (const Ref<HitEntity>& player : players)
        if (HitEntity* alive = player.Get())
            return alive;
    return nullptr;
}

void EntityManager::OnDeath(HitEntity& enemy)
{
    HitEntity* player = Player();
    bool killedByPlayer = player && enemy.LastHitOwner.Get() == player;
    if (killedByPlayer)
    {
        if (!FactionsManager::Exists())
            Log::Error("FactionsManager is not initialized: no experience for killing '", enemy.GetName(),
                       "'");
        else if (FactionsManager::Instance().GetRelations(player->Faction, enemy.Faction) !=
                 Relations::Friendly)
            LevelManager::Instance().AddExperience(static_cast<int>(enemy.ExperienceForAKill), true);
        PlayerKillEvent.Raise(&enemy);
    }
    killedEntities.Add(&enemy);
    enemies.Erase(&enemy);
}

bool EntityManager::EntityWasKilled(HitEntity& entity) const
{
    return killedEntities.Contains(&entity);
}

void EntityManager::OverallAlarm(HitEntity*, HitEntity*, const Vector3&, float) {}
