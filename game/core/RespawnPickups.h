#pragma once

class Component;
class GameObject;
class ObjectRespawner;

// What the respawners ask of the economy: pickups, whether one was taken, and the collections'
// record of which marker spawned which item. The economy fills it (ServiceSlot) from its own file; by
// default a copy has no pickup and is never taken.
class RespawnPickups
{
public:
    virtual ~RespawnPickups() = default;

    // The copy's pickup component; null when it has none.
    virtual Component* FindPickup(GameObject&) { return nullptr; }
    virtual bool IsCollectionPickup(const GameObject&) { return false; }
    virtual bool PickupWasTaked(Component&) { return false; }
    // The marker has just spawned (or keeps) this item; nothing for null.
    virtual void OnPickupCreate(ObjectRespawner&, GameObject*) {}
};
