/*
 * Keeps the scene's living enemies, players, killed entities and living ragdolls, and answers
 * searches and alarms from them. An entity enters through Register and moves to the killed set in
 * OnDeath, where a kill by the player also earns experience and raises an event. OverallAlarm
 * searches the enemies around a point, alerts those who care, and makes the disturber wait before
 * he can raise another. The clean-up calls return NPCs to their pools at once but ragdolls after a
 * short delay.
 */
#include "game/population/EntityManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/economy/LevelManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SpecificNPCLinks.h"

// The wait keeps the living-ragdoll set unchanged while a clean-up walks it: each ragdoll leaves the
// set itself once it is de-initialised.
constexpr float DeInitRagdollDelay = 0.2f;

// The instance lives as long as the process, so its sets would carry entries from one run to the
// next; this hook empties them.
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
    livingRagdolls.Clear();
    overallCallers.Clear();
}

// Copies of the live entries: a walk may return objects to their pools, whose callbacks may change the
// sets.
template <typename T> static std::vector<T*> Snapshot(const OrderedSet<Ref<T>>& set)
{
    std::vector<T*> alive;
    alive.reserve(set.Size());
    for (const Ref<T>& entry : set)
        if (T* object = entry.Get())
            alive.push_back(object);
    return alive;
}

void EntityManager::Register(HitEntity& enemy)
{
    enemies.Add(&enemy);
    // A pooled object can come back after its death. Without this, EntityWasKilled would still
    // report it as dead.
    killedEntities.Erase(&enemy);
}

void EntityManager::RegisterPlayer(HitEntity& player)
{
    players.Add(&player);
}

void EntityManager::RegisterLivingRagdoll(RagdollStatus& ragdoll)
{
    livingRagdolls.Add(&ragdoll);
}

void EntityManager::UnregisterRagdoll(RagdollStatus& ragdoll)
{
    livingRagdolls.Erase(&ragdoll);
}

HitEntity* EntityManager::Player() const
{
    // Takes the first human that is not remote; null when there is none.
    for (const Ref<HitEntity>& player : players)
        if (auto* human = dynamic_cast<Human*>(player.Get()); human && !human->Remote)
            return human;
    return nullptr;
}

void EntityManager::OnDeath(HitEntity& enemy)
{
    HitEntity* player = PlayerInteractionsManager::CurrentPlayer();
    // Only the last hit counts: whoever struck last gets the kill, however much damage others did
    // before.
    bool killedByPlayer = player && enemy.LastHitOwner.Get() == player;
    if (killedByPlayer)
    {
        if (!FactionsManager::Exists())
            Log::Error("FactionsManager is not initialized: no experience for killing '", enemy.GetName(),
                       "'");
        else if (FactionsManager::Instance().GetRelations(player->Faction, enemy.Faction) !=
                 Relations::Friendly)
            LevelManager::Instance().AddExperience(static_cast<int>(enemy.ExperienceForAKill), true);
        // Raised for friendly victims too, which earn no experience. The sets change only
        // afterwards, so a listener still finds the victim among the enemies and not yet among the
        // killed.
        PlayerKillEvent.Raise(&enemy);
    }
    killedEntities.Add(&enemy);
    enemies.Erase(&enemy);
}

bool EntityManager::EntityWasKilled(HitEntity& entity) const
{
    return killedEntities.Contains(&entity);
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim)
{
    if (!disturber)
        return;
    // Victims of other kinds, and a null victim, fail the cast and are passed over.
    if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim))
        npc->OnStatusAlarm(disturber);
}

// Whether the disturber must still wait. It also makes his entry on first sight, so it is more
// than a query.
bool EntityManager::AlarmReloading(HitEntity& disturber)
{
    const float* last = overallCallers.Find(&disturber);
    if (!last)
    {
        // Dated back by the full wait, so a new disturber is ready at once. First seen at 30 s
        // with a wait of R, he is stored as 30 - R; only an alarm that is heard, say at 31 s,
        // holds him until 31 + R.
        overallCallers.Set(&disturber, Time::CurrentTime() - CallOverallReloadTime);
        Ref<HitEntity> key = &disturber;
        // Erases the entry when the object goes back to its pool, so that its next user does not
        // inherit the wait. Added only along with a new entry, not on each call.
        if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
            pools->AddBeforeReturnEvent(&disturber.GetGameObject(),
                                        PoolEventProcessor::Key::Named("EntityManager.overallCallers"),
                                        [key](GameObject&) { Instance().overallCallers.Erase(key); });
        return false;
    }
    return Time::CurrentTime() < *last + CallOverallReloadTime;
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position,
                                 float range)
{
    if (!disturber || AlarmReloading(*disturber))
        return;
    bool alarmed = false;
    // The search returns a list of its own, so an alarm that changes the enemies does not disturb
    // this loop. It lists only NPCs in the player's sight line.
    for (BaseStatusNPC* candidate : FindAllClosestNPCs(position, range, true))
    {
        if (candidate == disturber)
            continue;
        const BaseNPC* npc = candidate->GetBaseNPC();
        const SpecificNPCLinks* links = npc ? npc->SpecificNpcLinks.Get() : nullptr;
        // Cowards and police react whoever the victim is; the second test is for the victim's
        // friends and needs both a victim and a FactionsManager.
        if ((links && links->SmartActionType == ActionType::Coward) || candidate->Faction == Faction::Police)
        {
            candidate->OnStatusAlarm(disturber);
            alarmed = true;
        }
        if (victim && candidate != victim && FactionsManager::Exists() &&
            FactionsManager::Instance().GetRelations(candidate->Faction, victim->Faction) ==
                Relations::Friendly)
        {
            candidate->OnStatusAlarm(disturber);
            alarmed = true;
        }
    }
    // An alarm nobody heard does not use up the disturber's turn.
    if (alarmed)
        overallCallers.Set(disturber, Time::CurrentTime());
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const Vector3& aroundPosition, float radius,
                                                              bool onPlayerSignlineOnly)
{
    // If the sight line is asked for but the manager or the player is missing, player stays null
    // and the filter below rejects everyone, so the result is empty.
    const PlayerManager* sight = onPlayerSignlineOnly ? PlayerManager::Instance() : nullptr;
    const ::Player* player = sight ? PlayerInteractionsManager::Instance().Player() : nullptr;
    std::vector<BaseStatusNPC*> found;
    for (const Ref<HitEntity>& entry : enemies)
    {
        auto* npc = dynamic_cast<BaseStatusNPC*>(entry.Get());
        if (!npc || !npc->GetGameObject().IsActiveInHierarchy() || npc->Faction == Faction::Player)
            continue;
        if (Vector3::Distance(npc->GetTransform().GetPosition(), aroundPosition) > radius)
            continue;
        if (onPlayerSignlineOnly && !(player && sight->OnPlayerSignline(*player, *npc, radius)))
            continue;
        found.push_back(npc);
    }
    return found;
}

HitEntity* EntityManager::Find(const Vector3& pos, float radius, std::string_view ignoreTag) const
{
    HitEntity* nearest = nullptr;
    // Squared distances spare the root, and the limit shrinks with each find. With a radius of 10
    // it starts at 100; an entity 6 m away lowers it to 36, and one at 8 m, 64, is then passed
    // over. One exactly at the radius is not found.
    float nearestSqr = radius * radius;
    for (const Ref<HitEntity>& entry : enemies)
    {
        HitEntity* entity = entry.Get();
        if (!entity || entity->GetGameObject().CompareTag(ignoreTag))
            continue;
        float sqr = (entity->GetTransform().GetPosition() - pos).SqrMagnitude();
        if (sqr < nearestSqr)
        {
            nearest = entity;
            nearestSqr = sqr;
        }
    }
    return nearest;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const Vector3& point, float radius)
{
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
    for (HitEntity* entity : Snapshot(enemies))
    {
        if (!entity->GetGameObject().IsActiveSelf() ||
            Vector3::Distance(entity->GetTransform().GetPosition(), point) > radius)
            continue;
        // Only status NPCs go back to the pool; other entities in range stay where they are.
        if (pools && dynamic_cast<BaseStatusNPC*>(entity))
            pools->ReturnToPool(&entity->GetGameObject());
    }
    // Runs even without a pool manager, since ragdolls are taken down by their own component.
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const Vector3& point, float radius)
{
    for (RagdollStatus* ragdoll : Snapshot(livingRagdolls))
        if (ragdoll->GetGameObject().IsActiveInHierarchy() &&
            Vector3::Distance(ragdoll->GetTransform().GetPosition(), point) <= radius)
            DeInitRagdoll(*ragdoll);
}

// Holds a Ref because the ragdoll may be gone when the wait ends; then, or without a
// RagdollWakeUper, nothing happens.
static Routine DeInitAfterDelay(Ref<RagdollStatus> ragdoll)
{
    co_await Wait::Seconds(DeInitRagdollDelay);
    RagdollStatus* status = ragdoll.Get();
    if (RagdollWakeUper* wakeUper = status ? status->GetComponent<RagdollWakeUper>() : nullptr)
        wakeUper->DeInitRagdoll(true, true, false);
}

// Returns at once: the ragdoll is still in the living set until the routine has waited 0.2 s.
void EntityManager::DeInitRagdoll(RagdollStatus& ragdoll)
{
    ragdoll.StartRoutine(DeInitAfterDelay(&ragdoll));
}
