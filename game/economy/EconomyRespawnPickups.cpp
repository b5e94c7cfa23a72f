/*
 * Answers the respawners' questions about pickups by looking at components and forwarding to the
 * pickup and collection managers. One object without state of its own serves them all, and it
 * enters the service slot during static initialisation.
 */
#include "engine/core/GameObject.h"
#include "game/core/RespawnPickups.h"
#include "game/core/ServiceSlot.h"
#include "game/economy/CollectionPickUpsManager.h"
#include "game/economy/CollectionPickup.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"

namespace
{
// The respawners' view of the economy: pickups, the taken set, and the collections' links.
class EconomyRespawnPickups : public RespawnPickups
{
public:
    Component* FindPickup(GameObject& copy) override { return copy.GetComponent<PickUp>(); }
    bool IsCollectionPickup(const GameObject& prefab) override
    {
        return prefab.GetComponent<CollectionPickup>();
    }
    bool PickupWasTaked(Component& pickup) override
    {
        // Expects a component that FindPickup gave, since it is taken to be a PickUp.
        return PickUpManager::Instance().PickupWasTaked(pickup.As<PickUp>());
    }
    void OnPickupCreate(ObjectRespawner& respawner, GameObject* copy) override
    {
        CollectionPickUpsManager::Instance().OnPickupCreate(respawner, copy);
    }
};

EconomyRespawnPickups services;
// Defined after the object it points to, because statics in one file are initialised in order.
const bool filled = (ServiceSlot<RespawnPickups>::Replace(&services), true);
} // namespace
