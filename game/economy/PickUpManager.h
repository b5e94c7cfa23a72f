#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "game/economy/PickUp.h"

// The level's pickups: which of them the player has taken.
class PickUpManager : public Component
{
public:
    // The scene's manager, made on first use when the scene has none.
    static PickUpManager& Instance();

    void AddTakenPickup(PickUp& pickup);
    // False for null.
    bool PickupWasTaked(PickUp* pickup) const;

private:
    OrderedSet<Ref<PickUp>> takenPickups;
};
