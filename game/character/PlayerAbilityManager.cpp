/*
 * Keeps the table of which ability sits in which numbered slot and carries it between the saved
 * loadout and the running game. InitFields empties the table and takes the panel count from the
 * shop dialog, so it has to run before LoadAbilities, which fills the slots from the loadout's
 * item IDs. EnableAbilities then switches on what was loaded. AddAbility and RemoveAbility change
 * a slot, toggle the abilities involved and write the table back to the profile.
 */
#include "game/character/PlayerAbilityManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SuperPowerDialogPanel.h"

#include <algorithm>

PlayerAbilityManager::SlotTable PlayerAbilityManager::InSlotAbilityDictionary;
int PlayerAbilityManager::numberOfPanels = 0;

static const bool abilitySlotsReset = StaticReset::Register([] { PlayerAbilityManager::InitFields(); });

void PlayerAbilityManager::InitFields()
{
    InSlotAbilityDictionary.clear();
    numberOfPanels = 0;
    // With the count left at 0, LoadAbilities treats every position as not shown and fills its
    // slots with null.
    if (!SingleInstance<ShopManager>::Exists())
        return; // between runs: no shop, no dialog to number
    for (const Ref<ShopDialogPanel>& link : ShopManager::Instance().Links.DialogPanels)
        if (auto* dialog = dynamic_cast<SuperPowerDialogPanel*>(link.Get()))
        {
            numberOfPanels = static_cast<int>(dialog->DialogHelpers.size());
            for (std::size_t i = 0; i < dialog->DialogHelpers.size(); ++i)
                if (DialogSlotHelper* slot = dialog->DialogHelpers[i].Get())
                    slot->SlotIndex = static_cast<int>(i);
            // The first matching dialog decides the count; later ones are neither counted nor
            // numbered.
            return;
        }
}

void PlayerAbilityManager::LoadAbilities()
{
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    loadout.GetNumberOfElements();
    // Slot numbers run on across the containers: with sizes 3 and 2, the first fills slots 0 to 2
    // and the second 3 and 4.
    int base = 0;
    for (AbilityConteiner Loadout::*conteiner : loadout.AllConteiners)
    {
        const std::vector<std::int32_t>& ids = (loadout.*conteiner).Conteiner;
        for (std::size_t position = 0; position < ids.size(); ++position)
        {
            // The limit applies to the position inside one container, not to the running slot
            // number. An empty slot still gets its key, which AddAbility needs to find it.
            bool shown = static_cast<int>(position) < numberOfPanels;
            GameItemAbility* ability = ids[position] != 0 && shown ? AbilityWithID(ids[position]) : nullptr;
            InSlotAbilityDictionary[base + static_cast<int>(position)] = ability;
        }
        base += static_cast<int>(ids.size());
    }
}

GameItemAbility* PlayerAbilityManager::AbilityWithID(int id)
{
    GameItem* item = ItemsManager::Instance().GetItem(id);
    if (!item)
        return nullptr; // an item no longer in the game: its slot is simply empty
    auto* ability = dynamic_cast<GameItemAbility*>(item);
    if (!ability)
        Log::Error("PlayerAbilityManager: the item with ID ", id, " ('", item->GetName(),
                   "') in an ability slot is not an ability; the slot is left empty");
    return ability;
}

void PlayerAbilityManager::EnableAbilities()
{
    for (const auto& [slot, held] : InSlotAbilityDictionary)
        if (GameItemAbility* ability = held.Get())
            ability->Enable();
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility& ability)
{
    return std::any_of(
        InSlotAbilityDictionary.begin(), InSlotAbilityDictionary.end(),
        [&ability](const auto& entry) { return entry.second.Get() && entry.second->ID == ability.ID; });
}

void PlayerAbilityManager::AddAbility(GameItemAbility& ability, int slotNumber)
{
    auto slot = InSlotAbilityDictionary.find(slotNumber);
    if (slot == InSlotAbilityDictionary.end())
    {
        Log::Error("PlayerAbilityManager: there is no ability slot ", slotNumber, " for '", ability.GetName(),
                   "'; nothing changed");
        return;
    }
    // The old ability goes off before the new one comes on, so putting an ability into the slot it
    // already holds leaves it enabled.
    if (GameItemAbility* previous = slot->second.Get())
        previous->Disable();
    slot->second = &ability;
    ability.Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility& ability)
{
    // Matches by ID and clears the first slot found; an ability in no slot is not disabled, though
    // the loadout is still saved.
    for (auto& [slot, held] : InSlotAbilityDictionary)
        if (held.Get() && held->ID == ability.ID)
        {
            held = nullptr;
            ability.Disable();
            break;
        }
    SaveAbilities();
}

void PlayerAbilityManager::SaveAbilities()
{
    PlayerStoreProfile::CurrentLoadout.WriteAbilities(InSlotAbilityDictionary);
    PlayerStoreProfile::SaveLoadout();
}

// A skin must stay while a slotted ability with another ID lists it among its related skins.
bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability)
{
    for (const auto& [slot, held] : InSlotAbilityDictionary)
    {
        const GameItemAbility* other = held.Get();
        if (!other || other->ID == ability.ID)
            continue;
        for (const Ref<GameItemSkin>& related : other->RelatedSkins)
            if (related.Get() && related->ID == skin.ID)
                return false;
    }
    return true;
}
