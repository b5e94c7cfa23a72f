/*
 * Looks up weapon slots by type, by emptiness and by index, scanning from the front so that the
 * order of Slots decides between several matches. The lookups that return a pointer want the exact
 * type, while those that return an index also accept a Universal slot.
 */
#include "game/weapons/WeaponSet.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/economy/GameItem.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/Weapon.h"

void WeaponSlot::Reflect(FieldVisitor& visitor)
{
    visitor.Field("WeaponSlotType", WeaponSlotType);
    visitor.Field("WeaponPrefab", WeaponPrefab);
    visitor.Field("WeaponInstance", WeaponInstance);
    visitor.Field("Placeholder", Placeholder);
    visitor.Field("BuyToUnlock", BuyToUnlock);
}

bool WeaponSlot::Available() const
{
    const GameItem* unlock = BuyToUnlock.Get();
    return !unlock || ShopManager::BoughtAlredy(*unlock);
}

void WeaponSet::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Slots", Slots);
    visitor.Field("Locked", Locked);
}

// The pointer leads into the Slots vector, so it must not be kept across a change that resizes it.
WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes wantedType)
{
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == wantedType)
            return &slot;
    return nullptr;
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes wantedType) const
{
    // An earlier Universal slot beats a later exact one: with None, Universal, Main, asking for
    // Main gives 1.
    for (int i = 0; i < Count(); ++i)
        if (Slots[i].WeaponSlotType == wantedType || Slots[i].WeaponSlotType == WeaponSlotTypes::Universal)
            return i;
    return -1;
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes wantedType)
{
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == wantedType && !slot.WeaponPrefab.Get())
            return &slot;
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const
{
    for (int i = 0; i < Count(); ++i)
    {
        const WeaponSlot& slot = Slots[i];
        if ((slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal) &&
            slot.Available() && !slot.WeaponPrefab.Get())
            return i;
    }
    return -1;
}

// The range check lets a failed search's -1 be passed straight in, which gives null.
Weapon* WeaponSet::WeaponInSlot(int slotIndex) const
{
    return HasSlot(slotIndex) ? Slots[slotIndex].WeaponPrefab.Get() : nullptr;
}
