/*
 * Fills, reads and converts the hero's loadout record, and binds its fields to the names they are
 * saved under. Skin and weapon IDs lie under string keys, so lookup tables and a pair of weapon
 * key functions translate between slots and keys. Abilities are kept in two forms: the containers
 * are filled from a map by global slot number, the flat copies from a list in order, and neither
 * writer touches the other's form.
 */
#include "game/economy/Loadout.h"

#include "engine/core/Log.h"
#include "game/economy/GameItemAbility.h"

#include <algorithm>
#include <charconv>

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<Loadout>::Type(), true);
} // namespace

const OrderedMap<SkinSlot, std::string>& Loadout::KeyFromSkinSlot()
{
    // Built on the first call, so the table does not depend on the order in which static objects
    // of other files are set up.
    static const OrderedMap<SkinSlot, std::string> keys = [] {
        OrderedMap<SkinSlot, std::string> table;
        table.Set(SkinSlot::Head, "HeadID");
        table.Set(SkinSlot::Face, "FaceID");
        table.Set(SkinSlot::Body, "BodyID");
        table.Set(SkinSlot::Arms, "ArmsID");
        table.Set(SkinSlot::Forearms, "ForearmsID");
        table.Set(SkinSlot::Hands, "HandsID");
        // The key texts are what saved records hold, so they must stay even where the enumerator
        // reads differently: Thighs is stored as UpperLegsID, Shins as LowerLegsID.
        table.Set(SkinSlot::Thighs, "UpperLegsID");
        table.Set(SkinSlot::Shins, "LowerLegsID");
        table.Set(SkinSlot::Foots, "FootsID");
        table.Set(SkinSlot::Hat, "HatID");
        table.Set(SkinSlot::Glass, "GlassID");
        table.Set(SkinSlot::Mask, "MaskID");
        table.Set(SkinSlot::LeftBracelet, "LeftBraceletID");
        table.Set(SkinSlot::RightBracelet, "RightBraceletID");
        table.Set(SkinSlot::LeftHuckle, "LeftHuckleID");
        table.Set(SkinSlot::RightHuckle, "RightHuckleID");
        table.Set(SkinSlot::LeftPalm, "LeftPalmID");
        table.Set(SkinSlot::RightPalm, "RightPalmID");
        table.Set(SkinSlot::LeftToe, "LeftToeID");
        table.Set(SkinSlot::RightToe, "RightToeID");
        table.Set(SkinSlot::ExternalBody, "ExternalBodyID");
        table.Set(SkinSlot::ExternalForearms, "ExternalForearmsID");
        table.Set(SkinSlot::ExternalFoots, "ExternalFootsID");
        return table;
    }();
    return keys;
}

const OrderedMap<std::string, SkinSlot>& Loadout::SkinSlotFromKey()
{
    static const OrderedMap<std::string, SkinSlot> slots = [] {
        OrderedMap<std::string, SkinSlot> table;
        // Derived from the forward table, so a slot added there can be looked up both ways without
        // a second edit.
        for (const auto& [slot, key] : KeyFromSkinSlot())
            table.Set(key, slot);
        return table;
    }();
    return slots;
}

Loadout::Loadout()
{
    // Walking the table gives a new record its keys in table order. Weapons stays empty until
    // something sets a weapon key.
    for (const auto& [slot, key] : KeyFromSkinSlot())
        Skin.Set(key, 0);
    Superpowers.Set(AbilityType::Active, std::vector<std::int32_t>(ActiveSlots, 0));
    Superpowers.Set(AbilityType::Passive, std::vector<std::int32_t>(PassiveSlots, 0));
    Superpowers.Set(AbilityType::Unique, std::vector<std::int32_t>(UniqueSlots, 0));
}

std::string Loadout::KeyFromWeaponSlot(int slotIndex)
{
    return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex);
}

int Loadout::WeaponSlotFromKey(const std::string& key)
{
    int slot = -1;
    // The min keeps the pointer inside a key shorter than the prefix: "Weap" leaves an empty tail
    // and is refused.
    const char* tail = key.data() + std::min(key.size(), WeaponsKeyPrefix.size());
    const char* end = key.data() + key.size();
    // from_chars stops at the first character it cannot use and reports overflow instead of
    // wrapping: "3x" reads 3 but leaves stop before the x, and 99999999999 sets error.
    auto [stop, error] = std::from_chars(tail, end, slot, fromBase);
    // A sign, a space or anything after the digits is no index the game ever wrote.
    if (tail == end || *tail == '-' || error != std::errc() || stop != end)
    {
        Log::Error("Loadout: the weapon slot key '", key, "' carries no slot index");
        return -1;
    }
    return slot;
}

void Loadout::OneStockConteiners()
{
    AllConteiners = {&Loadout::ActiveSuperpowers, &Loadout::PasiveSuperpowers, &Loadout::UniqueSuperpowers};
}

int Loadout::GetNumberOfElements()
{
    OneStockConteiners();
    std::size_t total = 0;
    for (AbilityConteiner Loadout::*conteiner : AllConteiners)
        total += (this->*conteiner).Conteiner.size();
    return static_cast<int>(total);
}

void Loadout::WriteAbilities(const std::map<int, Ref<GameItemAbility>>& inSlotAbilityDictionary)
{
    OneStockConteiners(); // a record just read has no container list yet; writing must not skip them
    int slotNumber = 0;
    for (AbilityConteiner Loadout::*conteiner : AllConteiners)
    {
        std::vector<std::int32_t>& ids = (this->*conteiner).Conteiner;
        // With lengths 3, 5 and 1 the global numbers run 0 to 2, 3 to 7, and 8, so map key 4 lands
        // in the passive container at index 1. A slot absent from the map is cleared, and a map
        // key beyond 8 is ignored.
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            auto held = inSlotAbilityDictionary.find(slotNumber + static_cast<int>(i));
            GameItemAbility* ability = held == inSlotAbilityDictionary.end() ? nullptr : held->second.Get();
            ids[i] = ability ? ability->ID : 0;
        }
        slotNumber += static_cast<int>(ids.size());
    }
}

void Loadout::WriteAbilities(const std::vector<Ref<GameItemAbility>>& abilities)
{
    std::size_t next = 0;
    // The old ID is ignored. The counter is captured by reference because it has to run on from
    // one flat vector into the next. A short list leaves zeros behind it; the surplus of a long
    // one is dropped.
    IterateOverAbilities([&abilities, &next](int) {
        GameItemAbility* ability = next < abilities.size() ? abilities[next].Get() : nullptr;
        ++next;
        return ability ? ability->ID : 0;
    });
}

void Loadout::IterateOverAbilities(const AbilityProcessor& abilityProcessor)
{
    for (std::vector<std::int32_t>* flat : {&_ActiveSuperpowers, &_PassiveSuperpowers, &_UniqueSuperpowers})
        for (std::int32_t& id : *flat)
            id = abilityProcessor(id);
}

std::vector<int> Loadout::AllValues() const
{
    std::vector<int> values;
    for (const auto& [key, id] : Skin)
        values.push_back(id);
    for (const auto& [key, id] : Weapons)
        values.push_back(id);
    return values;
}

int Loadout::AddMissingSkinKeys()
{
    int added = 0;
    // Keys already present keep their IDs; missing ones go to the end, so an old record's order
    // may differ from a new one's. A second call returns 0.
    for (const auto& [slot, key] : KeyFromSkinSlot())
        if (!Skin.Contains(key))
        {
            Skin.Set(key, 0);
            ++added;
        }
    return added;
}

const SerialRecordBinding<Loadout>& Loadout::SerialBinding()
{
    static SerialRecordBinding<Loadout> binding("Game.Shop.Loadout", true);
    // The initializer of this static runs the chain once, on the first call; the comma drops the
    // chain's result and leaves true.
    static const bool registered = (binding.Field("CurentTransformerID", &Loadout::CurentTransformerID)
                                        .Field("Weapons", &Loadout::Weapons)
                                        .Field("Skin", &Loadout::Skin)
                                        .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
                                        .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers)
                                        .Field("UniqueSuperpowers", &Loadout::UniqueSuperpowers)
                                        .Field("_ActiveSuperpowers", &Loadout::_ActiveSuperpowers)
                                        .Field("_PassiveSuperpowers", &Loadout::_PassiveSuperpowers)
                                        .Field("_UniqueSuperpowers", &Loadout::_UniqueSuperpowers)
                                        .Field("Superpowers", &Loadout::Superpowers)
                                        .Register(),
                                    true);
    (void)registered;
    return binding;
}
