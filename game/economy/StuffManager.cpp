/*
 * Takes equip requests for shop items and routes them by the item's kind to a bonus payout or a
 * power-up switch, then saves the loadout. Init loads the saved loadout after registering the
 * instance. The list of active power-ups is static and shared with other code, so it is emptied
 * both when the component is destroyed and on a static reset.
 */
#include "game/economy/StuffManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/quests/GameEventManager.h"

#include <algorithm>

std::vector<Ref<GameItemPowerUp>> StuffManager::ActivePowerUps;

static const bool activePowerUpsReset = StaticReset::Register([] { StuffManager::ActivePowerUps.clear(); });
static const bool stuffManagerType = ComponentTypes::Register<StuffManager>("StuffManager");

StuffManager& StuffManager::Instance()
{
    return *FindInstance<StuffManager>({InstanceKind::FoundInScene});
}

void StuffManager::Init()
{
    // Registered before the loadout loads, so code reached from the load can already find this
    // instance.
    RegisterInstance(*this);
    PlayerStoreProfile::LoadLoadout();
}

void StuffManager::EquipItem(GameItem* item, bool equipOnly)
{
    if (!item)
        return;
    // A scene without an event manager skips the event and still equips.
    if (GameEventManager::Exists())
        GameEventManager::Instance().Event.EquipItemEvent(item->ID);
    switch (item->Type)
    {
    case ItemsTypes::Bonus:
        ProceedBonus(*item);
        break;
    case ItemsTypes::PowerUp:
        ProceedPowerUp(*item, equipOnly);
        break;
    default:
        // Returns before the save below, as nothing was equipped.
        return; // the other kinds' equipping is not in the game yet
    }
    PlayerStoreProfile::SaveLoadout();
}

bool StuffManager::CanEquipInstantly(const GameItem& item, bool onBuy) const
{
    switch (item.Type)
    {
    case ItemsTypes::Weapon:
        return onBuy; // a free slot of the weapon's kind also counts once weapons are equipped
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory:
    case ItemsTypes::Vehicle:
        return true;
    default:
        return false;
    }
}

bool StuffManager::AlredyEquiped(const GameItem& item) const
{
    // Only a power-up can count as equipped here; the test is on the object's class, not on its
    // Type field.
    if (const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(&item))
        return powerUp->isActive();
    return false;
}

void StuffManager::ProceedBonus(GameItem& item)
{
    auto* bonus = dynamic_cast<GameItemBonus*>(&item);
    // Type is plain data and may disagree with the object's class, so the cast decides whether
    // there is a bonus to pay.
    if (!bonus)
    {
        Log::Warning("Trying to proceed unknown item as bonus.");
        return;
    }
    switch (bonus->BonusType)
    {
    case BonusTypes::Money:
        PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, bonus->BonusValue, false);
        break;
    case BonusTypes::VIP:
        // The VIP level only goes up: a bonus of 2 leaves a player at level 3 unchanged.
        if (PlayerInfoManager::VipLevel() < bonus->BonusValue)
            PlayerInfoManager::SetVipLevel(bonus->BonusValue);
        break;
    case BonusTypes::WeaponSlot:
        break; // the slot it unlocks asks whether the item is owned
    }
}

void StuffManager::ProceedPowerUp(GameItem& item, bool equipOnly)
{
    auto* powerUp = dynamic_cast<GameItemPowerUp*>(&item);
    if (!powerUp)
    {
        Log::Warning("Trying to proceed unknown item as PowerUp.");
        return;
    }
    // Without equipOnly the call toggles. With it, a power-up that is already active goes to
    // Activate again instead of being switched off.
    if (powerUp->isActive() && !equipOnly)
        powerUp->Deactivate();
    else
        powerUp->Activate();
}

void StuffManager::OnCreate()
{
    RegisterInstance(*this);
}

void StuffManager::OnDestroy()
{
    ActivePowerUps.clear();
    SingleInstance<StuffManager>::Unregister(*this);
}
