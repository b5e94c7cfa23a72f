#pragma once

#include "engine/core/Ref.h"
#include "game/economy/GameItemAbility.h"
#include "game/economy/GameItemSkin.h"

#include <map>

// The superpowers the player has put into ability slots. A slot's global number runs over the
// loadout's ability containers in order (active, passive, unique); every change is written back
// into the loadout and stored at once.
class PlayerAbilityManager
{
public:
    using SlotTable = std::map<int, Ref<GameItemAbility>>; // global slot -> ability, empty for none

    // A new, empty slot table, and the superpower dialog's slots numbered 0, 1, 2...
    static void InitFields();
    // Fills the slot table from the loadout: a slot beyond the dialog's slots, or naming no ability,
    // is empty.
    static void LoadAbilities();
    static void EnableAbilities();
    static bool IsAbilityAdded(const GameItemAbility& ability);
    // The ability held there before is disabled, the new one enabled, and the slots stored.
    static void AddAbility(GameItemAbility& ability, int slotNumber);
    // Empties the first slot holding the ability; the slots are stored in any case.
    static void RemoveAbility(GameItemAbility& ability);
    static void SaveAbilities();
    // Whether a related skin of an ability being removed may come off: not while another held
    // ability also wears it.
    static bool SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability);

    static const SlotTable& GetSlots() { return InSlotAbilityDictionary; }
    static int GetNumberOfPanels() { return numberOfPanels; }

private:
    static GameItemAbility* AbilityWithID(int id);

    static SlotTable InSlotAbilityDictionary;
    static int numberOfPanels; // the slots the shop's superpower dialog shows
};
