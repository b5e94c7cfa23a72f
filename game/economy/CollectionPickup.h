#pragma once

#include "game/economy/PickUp.h"

// An item of a collection: collected once for good, so its marker never spawns it again.
class CollectionPickup : public PickUp
{
};
