#pragma once

#include "engine/core/Ref.h"

#include <vector>

class FieldVisitor;
class GameItem;
class GameObject;
class Weapon;

// The kind of weapon a slot takes. The fists sit in the one None slot.
enum class WeaponSlotTypes
{
    None = -1,
    Melee = 0,
    Additional = 1,
    Main = 2,
    Heavy = 3,
    Universal = 4, // takes a weapon of any kind
};

// One slot of a body's weapon set: the template equipped and its pooled copy under the placeholder.
struct WeaponSlot
{
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    Ref<Weapon> WeaponPrefab;   // the template; none for an empty slot
    Ref<Weapon> WeaponInstance; // the pooled copy hanging under Placeholder
    Ref<GameObject> Placeholder;
    Ref<GameItem> BuyToUnlock; // none: the slot is always there

    void Reflect(FieldVisitor& visitor);
    // The slot can be used: nothing to buy, or its unlock bought.
    bool Available() const;
};

// A body's weapon slots; the position in Slots is the slot index everywhere. The fists take the
// None slot and the melee weapon the slot at index 1.
struct WeaponSet
{
    std::vector<WeaponSlot> Slots;
    bool Locked = false; // a quest's forced weapon: no slot is chosen, equipped or emptied

    void Reflect(FieldVisitor& visitor);

    int Count() const { return static_cast<int>(Slots.size()); }
    bool HasSlot(int slotIndex) const { return slotIndex >= 0 && slotIndex < Count(); }

    // The first slot of exactly that type (Universal does not stand in); null when none.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes wantedType);
    // The first slot of that type or Universal; -1 when none.
    int FirstSlotOfType(WeaponSlotTypes wantedType) const;
    // The first slot of exactly that type with no template, bought or not; null when none.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes wantedType);
    // The first bought slot of that type or Universal with no template; -1 when none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const;
    // The slot's template; null when it is empty or the index is outside the set.
    Weapon* WeaponInSlot(int slotIndex) const;
    bool SlotIsEmpty(int slotIndex) const { return !WeaponInSlot(slotIndex); }
};
