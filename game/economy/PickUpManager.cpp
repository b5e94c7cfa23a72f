#include "game/economy/PickUpManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"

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

void PickUpManager::GenerateMoneyOnPoint(const Vector3&)
{
    Log::Error("Money prefab not assigned!");
}

void PickUpManager::GenerateHealthPackOnPoint(const Vector3&, HealthPackType)
{
    Log::Error("Health pack prefab not assigned!");
}

void PickUpManager::GenerateEnergyOnPoint(const Vector3&)
{
    Log::Error("Energy prefab not assigned!");
}

void PickUpManager::GenerateBulletsOnPoint(const Vector3&, AmmoTypes)
{
    Log::Error("Bullets prefab not assigned!");
}
