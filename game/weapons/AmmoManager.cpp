/*
 * Finds, creates and tops up the ammo containers parented under this component's object. The list
 * is filled lazily: lookups by kind and item additions gather the existing children first, then
 * search it. Adding a stack raises a container's count and saves it straight away, while a pickup
 * by kind also refreshes the weapon counter. The list holds references that are checked on each
 * search, so a container that no longer resolves is skipped.
 */
#include "game/weapons/AmmoManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/character/HitEntity.h"
#include "game/character/PlayerManager.h"
#include "game/economy/GameItemAmmo.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

static const bool ammoManagerType = ComponentTypes::Register<AmmoManager>("AmmoManager");

AmmoManager* AmmoManager::Instance()
{
    return FindInstance<AmmoManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void AmmoManager::Init()
{
    // Set before the loop, so a lookup made while containers update cannot start a second
    // gathering. Init itself has no guard: calling it twice would list each child twice.
    inited = true;
    for (JointAmmoContainer* container : GetGameObject().GetComponentsInChildren<JointAmmoContainer>())
    {
        ammoContainers.push_back(container);
        container->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type)
{
    if (!inited)
        Init();
    // The first match wins; a container without an item is passed over.
    for (const Ref<JointAmmoContainer>& held : ammoContainers)
        if (JointAmmoContainer* container = held.Get())
            if (const GameItemAmmo* item = container->GameItemAmmo.Get(); item && item->AmmoType == type)
                return container;
    return nullptr;
}

void AmmoManager::CreateContainer(GameItemAmmo& item)
{
    // This lookup also runs Init when needed, before the new child exists; otherwise a later
    // gathering would list that child again.
    if (GetContainer(item.AmmoType))
        return;
    GameObject& object =
        GetGameObject().GetScene().CreateGameObject(EnumToName(AmmoTypesNames, item.AmmoType));
    object.GetTransform().SetParent(&GetTransform(), false);
    JointAmmoContainer& container = object.AddComponent<JointAmmoContainer>();
    container.GameItemAmmo = &item;
    // Read from the store, not a fresh stack: a later save of this container keeps what was owned.
    container.UpdateAmmo();
    ammoContainers.push_back(&container);
}

void AmmoManager::AddContainer(GameItemAmmo& item)
{
    if (!inited)
        Init();
    // Matched by item ID here but by kind below: an item with a new ID and an already held kind
    // gets no container of its own, and its stack goes to the existing one.
    for (const Ref<JointAmmoContainer>& held : ammoContainers)
        if (JointAmmoContainer* container = held.Get())
            if (const GameItemAmmo* owned = container->GameItemAmmo.Get(); owned && owned->ID == item.ID)
            {
                AddStack(*container);
                return;
            }
    CreateContainer(item);
    if (JointAmmoContainer* created = GetContainer(item.AmmoType))
        AddStack(*created);
}

void AmmoManager::AddAmmo(AmmoTypes type)
{
    if (type == AmmoTypes::None)
        return;
    if (JointAmmoContainer* container = GetContainer(type))
        AddStack(*container);
    RefreshCounterFor(type);
}

void AmmoManager::UpdateAmmo(AmmoTypes type)
{
    if (JointAmmoContainer* container = GetContainer(type))
        container->UpdateAmmo();
}

void AmmoManager::AddStack(JointAmmoContainer& container)
{
    const GameItemAmmo* item = container.GameItemAmmo.Get();
    if (!item)
        return;
    // The stack size comes from the container's own item: 5 rounds plus a stack of 30 gives 35.
    // Near the integer limit the sum stays at the maximum instead of wrapping.
    container.SetAmmoCount(Mathf::AddSaturating(container.AmmoCount(), item->ShopVariables.PerStackAmount));
    // Stored at once: a quit before the next reload must not lose the pickup.
    container.SaveAmmo();
}

void AmmoManager::RefreshCounterFor(AmmoTypes type)
{
    const PlayerManager* players = PlayerManager::Instance();
    WeaponController* weapons = players ? players->WeaponController.Get() : nullptr;
    if (!weapons)
        return;
    // The cast yields null for an empty hand or a weapon that isn't ranged, so the counter stays
    // untouched.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get());
        ranged && ranged->AmmoType == type)
        weapons->UpdateAmmoText(*ranged);
}
