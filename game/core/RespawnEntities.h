#pragma once

class Component;
class GameObject;

// How a spawned NPC is to start out.
struct NpcSpawnOrder
{
    bool combat = false;        // the combat controller kind; else the simple one
    bool backToDummy = false;   // a combat controller goes back to its dummy logic
    bool maniac = false;        // a combat controller's maniac flag
    bool targetsPlayer = false; // a combat controller takes the player as its personal target

    bool operator==(const NpcSpawnOrder&) const = default;
};

// What the respawners ask of the living world: damageable parts, the kill record, NPC controllers and
// the health bar. The population fills it (ServiceSlot) from its own file; by default a copy is a
// plain object that is never killed.
class RespawnEntities
{
public:
    virtual ~RespawnEntities() = default;

    // The copy's damageable part, in it or its children; null when it has none.
    virtual Component* FindEntity(GameObject&) { return nullptr; }
    virtual bool EntityWasKilled(Component&) { return false; }
    // Nothing for a copy that is no NPC.
    virtual void SetUpNpc(GameObject&, const NpcSpawnOrder&) {}
    // Binds the bar's stat display to the entity's health and fills it.
    virtual void ShowHealth(GameObject&, Component&) {}
};
