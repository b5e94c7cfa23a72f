/*
 * Lends a pooled weapon set to a smart NPC and takes it back. Init finds the weapons or refills
 * them, hangs the placeholders on the NPC's hands and adds the weapons to the controller's list;
 * DeInit empties that list and brings the placeholders home. Each Init should be paired with a
 * DeInit before the set serves another NPC.
 */
#include "game/population/WeaponForSmartHumanoidNPC.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidWeaponController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/weapons/RangedWeapon.h"

static const bool weaponForSmartHumanoidNpcType =
    ComponentTypes::Register<WeaponForSmartHumanoidNPC>("WeaponForSmartHumanoidNPC");

void WeaponForSmartHumanoidNPC::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RightHandWeaponPlaceholder", RightHandWeaponPlaceholder);
    visitor.Field("LeftHandWeaponPlaceholder", LeftHandWeaponPlaceholder);
}

void WeaponForSmartHumanoidNPC::WeaponsInitialize()
{
    if (!weaponsFound)
    {
        weaponsFound = true;
        for (Weapon* weapon : GetGameObject().GetComponentsInChildren<Weapon>())
        {
            weaponsInCase.push_back(weapon);
            const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            // Weapons without a reserve get a 0, which keeps both lists the same length so that
            // one index serves both.
            weaponsStartAmmo.push_back(ranged ? ranged->AmmoOutOfCartridgeCount : 0);
            weapon->GetGameObject().SetActive(false);
        }
        return;
    }
    // On later uses only the reserves are reset: a weapon found with 90 and spent down to 12 has
    // 90 again.
    for (size_t index = 0; index < weaponsInCase.size(); ++index)
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weaponsInCase[index].Get()))
            ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[index];
}

void WeaponForSmartHumanoidNPC::MovePlaceholder(GameObject* placeHolder, Transform* toTransform)
{
    if (!placeHolder || !toTransform)
        return;
    Transform& moved = placeHolder->GetTransform();
    // The local pose is read before the change of parent and written back after it, so the
    // placeholder keeps its offset, now measured from the new parent. A missing hand leaves it
    // where it is.
    Vector3 localPosition = moved.GetLocalPosition();
    Quaternion localRotation = moved.GetLocalRotation();
    moved.SetParent(toTransform, false);
    moved.SetLocalPosition(localPosition);
    moved.SetLocalRotation(localRotation);
}

void WeaponForSmartHumanoidNPC::Init(BaseNPC& controlledNPC, SmartHumanoidWeaponController& parentWeaponController)
{
    // Must come before the placeholders move: weapons under a placeholder that hangs on a hand are
    // no longer children of this set, and the search would miss them.
    WeaponsInitialize();
    if (const SpecificNPCLinks* links = controlledNPC.SpecificNpcLinks.Get())
    {
        MovePlaceholder(RightHandWeaponPlaceholder.Get(), links->RightHand.Get() ? &links->RightHand->GetTransform() : nullptr);
        MovePlaceholder(LeftHandWeaponPlaceholder.Get(), links->LeftHand.Get() ? &links->LeftHand->GetTransform() : nullptr);
    }
    currentWeaponController = &parentWeaponController;
    for (const Ref<Weapon>& weapon : weaponsInCase)
        if (weapon.Get())
            parentWeaponController.Weapons.push_back(weapon);
}

void WeaponForSmartHumanoidNPC::DeInit()
{
    // Clears the controller's whole list, including entries that did not come from this set.
    if (SmartHumanoidWeaponController* parent = currentWeaponController.Get())
        parent->Weapons.clear();
    currentWeaponController = nullptr;
    MovePlaceholder(RightHandWeaponPlaceholder.Get(), &GetTransform());
    MovePlaceholder(LeftHandWeaponPlaceholder.Get(), &GetTransform());
}
