#pragma once

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

class BaseStatusNPC;
class HitEntity;
class RagdollStatus;

// The registry of hurtable entities: who is alive, who was killed, who is a player and which ragdolls
// lie alive. On top of it: the area alarm that turns the NPCs around violence against its author,
// nearest-entity queries, the player's kill reward and event, and the clean-ups of an area. One lives
// for the whole run; entries of destroyed objects stay and are skipped. Walks go over a copy of a set,
// since a pool return inside one runs its callbacks at once.
class EntityManager
{
public:
    static constexpr float CallOverallReloadTime = 2.0f; // s between two area alarms of one disturber

    static EntityManager& Instance(); // made on first use

    Event<HitEntity*> PlayerKillEvent; // the entity the player has just killed

    void Register(HitEntity& enemy); // alive again: in the living set, out of the killed one
    void RegisterPlayer(HitEntity& player);
    void RegisterLivingRagdoll(RagdollStatus& ragdoll);
    void UnregisterRagdoll(RagdollStatus& ragdoll);
    // The first registered player that is a local human body and still exists; null when none.
    HitEntity* Player() const;
    // The death record: experience and the kill event for the player's kill, then the killed set.
    void OnDeath(HitEntity& enemy);
    bool EntityWasKilled(HitEntity& entity) const;

    // The victim, when it is an NPC, turns on the disturber.
    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // The NPCs within range that the player can see and that care turn on the disturber: cowards and
    // police always, others when friendly with the victim. Once per disturber every 2 s.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position, float range);
    // Living NPC statuses of active objects, not the player's faction, within the radius, in the
    // registry's order; with onPlayerSignlineOnly only those the player can see.
    std::vector<BaseStatusNPC*> FindAllClosestNPCs(const Vector3& aroundPosition, float radius,
                                                   bool onPlayerSignlineOnly);
    // The nearest entity strictly within the radius, active or not, skipping the tag; null when none.
    HitEntity* Find(const Vector3& pos, float radius, std::string_view ignoreTag) const;
    // NPCs and vehicles within the radius go back to their pools; lying ragdolls there die.
    void ReturnToPoolAllEnemiesAroundPoint(const Vector3& point, float radius);
    void ReturnAllLivingRagdollsAroundPoint(const Vector3& point, float radius);
    // A lying ragdoll dies 0.2 s of game time later, its body left where it lies.
    void DeInitRagdoll(RagdollStatus& ragdoll);

private:
    EntityManager() = default;
    void Clear(); // back to the first use, between runs of the game and between tests
    bool AlarmReloading(HitEntity& disturber);

    static const bool resetRegistered;

    OrderedSet<Ref<HitEntity>> enemies;
    OrderedSet<Ref<HitEntity>> players;
    OrderedSet<Ref<HitEntity>> killedEntities;
    OrderedSet<Ref<RagdollStatus>> livingRagdolls;
    OrderedMap<Ref<HitEntity>, float> overallCallers; // game time of each disturber's last area alarm
};
