#include "game/economy/PickUpManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool pickUpManagerType = ComponentTypes::Register<PickUpManager>("PickUpManager");

PickUpManager& PickUpManager::Instance()
{
    return *FindInstance<PickUpManager>({InstanceKind::CreatedOnUse});
}

void PickUpManager::AddTakenPickup(PickUp& pickup)
{
    takenPickups.Add(&pickup);
}

bool PickUpManager::PickupWasTaked(PickUp* pickup) const
{
    return pickup && takenPickups.Contains(pickup);
}
