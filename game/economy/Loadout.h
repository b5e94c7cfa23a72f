#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/core/SerialTraits.h"
#include "game/economy/AbilityConteiner.h"
#include "game/economy/AbilityType.h"
#include "game/economy/SkinSlot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The saved record of what the hero wears and carries, stored whole under the profile key
// "Loadout". The field names are the stored form.
class GameItemAbility;

class Loadout
{
public:
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";
    static constexpr int fromBase = 10; // the base a weapon slot key writes its index in
    static constexpr int ActiveSlots = 3;
    static constexpr int PassiveSlots = 5;
    static constexpr int UniqueSlots = 1;

    Loadout(); // every skin key at 0, the ability slots empty

    // The 23 skin keys, in the order a new record holds them.
    static const OrderedMap<SkinSlot, std::string>& KeyFromSkinSlot();
    static const OrderedMap<std::string, SkinSlot>& SkinSlotFromKey();

    static std::string KeyFromWeaponSlot(int slotIndex);
    // The slot index after the prefix; -1, logged, for a key whose tail is not a decimal index.
    static int WeaponSlotFromKey(const std::string& key);

    std::int32_t CurentTransformerID = 0;
    OrderedMap<std::string, std::int32_t> Weapons; // weapon slot key -> weapon item ID, 0 for empty
    OrderedMap<std::string, std::int32_t> Skin;    // skin slot key -> clothes or accessory item ID
    AbilityConteiner ActiveSuperpowers{ActiveSlots};
    AbilityConteiner PasiveSuperpowers{PassiveSlots};
    AbilityConteiner UniqueSuperpowers{UniqueSlots};
    std::vector<std::int32_t> _ActiveSuperpowers = std::vector<std::int32_t>(ActiveSlots, 0);
    std::vector<std::int32_t> _PassiveSuperpowers = std::vector<std::int32_t>(PassiveSlots, 0);
    std::vector<std::int32_t> _UniqueSuperpowers = std::vector<std::int32_t>(UniqueSlots, 0);
    OrderedMap<AbilityType, std::vector<std::int32_t>> Superpowers;

    // Not stored: the ability containers in the order active, passive, unique, rebuilt by
    // OneStockConteiners. Kept as member pointers, so a copied record reads its own containers.
    std::vector<AbilityConteiner Loadout::*> AllConteiners;

    void OneStockConteiners();
    // Rebuilds AllConteiners and counts their slots (9 for a record as created).
    int GetNumberOfElements();
    // Each container slot takes the ID of the ability held under its global slot number (the lengths
    // of the containers before it plus its place in its own), 0 for none.
    void WriteAbilities(const std::map<int, Ref<GameItemAbility>>& inSlotAbilityDictionary);
    // Fills the flat copies, active then passive then unique, with the IDs of the list in its order.
    void WriteAbilities(const std::vector<Ref<GameItemAbility>>& abilities);
    using AbilityProcessor = std::function<int(int)>;
    // Each element of the flat copies, in that order, becomes the processor's answer for it.
    void IterateOverAbilities(const AbilityProcessor& abilityProcessor);
    // The skin IDs, then the weapon IDs.
    std::vector<int> AllValues() const;
    // Gives a record written before some skin slot existed the missing keys at 0; their count.
    int AddMissingSkinKeys();

    static const SerialRecordBinding<Loadout>& SerialBinding();
};

template <> struct SerialTraits<Loadout> : SerialRecordTraits<Loadout>
{
};
