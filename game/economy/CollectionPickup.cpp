/*
 * Registers the collection item's type by name; its behaviour is all PickUp's.
 */
#include "game/economy/CollectionPickup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool collectionPickupType = ComponentTypes::Register<CollectionPickup>("CollectionPickup");
