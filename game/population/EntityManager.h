#pragma once

#include "engine/core/Event.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class HitEntity;

// The registry of hurtable entities: who is alive, who was killed, who is a player. It grants the
// experience and raises the kill event for the player's kills. One lives for the whole run; entries
// of destroyed objects stay and are skipped.
class EntityManager
{
public:
    static EntityManager& Instance(); // made on first use

    Event<HitEntity*> PlayerKillEvent; // the entity the player has just killed

    void Register(HitEntity& enemy); // alive again: in the living set, out of the killed one
    void RegisterPlayer(HitEntity& player);
    // The first registered player that still exists; null when none.
    HitEntity* Player() const;
    // The death record: experience and the kill event for the player's kill, then the killed set.
    void OnDeath(HitEntity& enemy);
    bool EntityWasKilled(HitEntity& entity) const;
    // Makes the NPCs within range of the position react to the disturber. No NPC status exists in
    // the game yet, so there is no one to alarm.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position, float range);

private:
    EntityManager() = default;
    void Clear(); // back to the first use, between runs of the game and between tests

    static const bool resetRegistered;

    OrderedSet<Ref<HitEntity>> enemies;
    OrderedSet<Ref<HitEntity>> players;
    OrderedSet<Ref<HitEntity>> killedEntities;
};
