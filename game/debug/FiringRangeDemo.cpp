/*
 * Arms the hero from a list of weapons when the scene starts and lets the number keys switch
 * between them. OnStart hands over the HUD's widgets, initialises the weapon controller, fills
 * empty reserves and equips what fits into free slots. After that OnUpdate turns key presses into
 * TakeUp calls, which choose a weapon already in a slot or equip it first.
 */
#include "game/debug/FiringRangeDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GameItemWeapon.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

static const bool firingRangeDemoType = ComponentTypes::Register<FiringRangeDemo>("FiringRangeDemo");

void FiringRangeDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("Weapons", Weapons);
    visitor.Field("AmmoText", AmmoText);
    visitor.Field("WeaponImage", WeaponImage);
}

void FiringRangeDemo::OnStart()
{
    WeaponController* weapons = Hero.Get();
    if (!weapons)
    {
        Log::Error("FiringRangeDemo on '", GetGameObject().GetName(), "': no hero to arm");
        return;
    }
    // The widgets are in place before Initialization, so whatever it shows can already reach them.
    weapons->AmmoText = AmmoText;
    weapons->WeaponImage = WeaponImage;
    weapons->Initialization();
    AmmoManager* ammo = AmmoManager::Instance();
    int firstSlot = -1;
    for (const Ref<GameItemWeapon>& held : Weapons)
    {
        GameItemWeapon* item = held.Get();
        const Weapon* prefab = item ? item->Weapon.Get() : nullptr;
        if (!prefab)
            continue;
        // A range with empty reserves shows nothing; a fresh save gets two stacks of each kind.
        if (ammo)
            if (const JointAmmoContainer* container = ammo->GetContainer(prefab->AmmoType);
                container && container->AmmoCount() == 0)
                for (int stack = 0; stack < StacksAtStart; ++stack)
                    ammo->AddAmmo(prefab->AmmoType);
        const int slot = weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(*prefab));
        // The test of firstSlot stands last on purpose: the condition stops at the first false
        // part, so placed earlier it would keep every weapon after the first from being equipped.
        if (slot >= 0 && weapons->EquipWeapon(*item, slot, false) >= 0 && firstSlot < 0)
            firstSlot = slot;
    }
    if (firstSlot >= 0)
        weapons->ChooseSlot(firstSlot);
}

void FiringRangeDemo::OnUpdate()
{
    WeaponController* weapons = Hero.Get();
    if (!weapons)
        return;
    if (Input::GetKeyDown(KeyCode::Alpha0))
        weapons->ActivateFists();
    // Relies on the key codes 1 to 9 being consecutive: index 3 gives Alpha4. Weapons past the
    // ninth have no key.
    for (int index = 0; index < static_cast<int>(Weapons.size()) && index < 9; ++index)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + index)))
            if (GameItemWeapon* item = Weapons[index].Get())
                TakeUp(*item);
}

void FiringRangeDemo::TakeUp(GameItemWeapon& item)
{
    WeaponController& weapons = *Hero.Get();
    const Weapon* prefab = item.Weapon.Get();
    if (!prefab)
        return;
    // Slots are compared by prefab, not by the copy in the hero's hand.
    for (int slot = 0; slot < weapons.WeaponSet.Count(); ++slot)
        if (weapons.WeaponSet.WeaponInSlot(slot) == prefab)
        {
            weapons.ChooseSlot(slot);
            return;
        }
    const int slot = weapons.WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(*prefab));
    // A negative result means the weapon was not equipped, and the hero keeps what he holds.
    if (weapons.EquipWeapon(item, slot, false) >= 0)
        weapons.ChooseSlot(slot);
}
