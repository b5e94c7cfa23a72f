/*
 * Moves one reserve's count between memory and the shop's stored values, keyed by the ID of its
 * ammunition item. Without an item, saving and loading both log an error and change nothing.
 */
#include "game/weapons/JointAmmoContainer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/AmmoManager.h"

static const bool jointAmmoContainerType = ComponentTypes::Register<JointAmmoContainer>("JointAmmoContainer");

void JointAmmoContainer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("GameItemAmmo", GameItemAmmo);
    visitor.Field("ammoCount", ammoCount);
}

void JointAmmoContainer::SaveAmmo() const
{
    // The count is read through the virtual getter, so an override decides what is stored.
    if (const ::GameItemAmmo* item = GameItemAmmo.Get())
        ShopManager::SetBIValue(item->ID, GetAmmoCount());
    else
        Log::Error("JointAmmoContainer '", GetGameObject().GetName(),
                   "': no ammunition item to store the count in");
}

void JointAmmoContainer::UpdateAmmo()
{
    const ::GameItemAmmo* item = GameItemAmmo.Get();
    if (!item)
    {
        Log::Error("JointAmmoContainer '", GetGameObject().GetName(),
                   "': no ammunition item to read the count of");
        return;
    }
    ammoCount = ShopManager::GetBIValue(item->ID, false);
    // Comes after the assignment, so the counter is refreshed with the new count.
    AmmoManager::RefreshCounterFor(item->AmmoType);
}
