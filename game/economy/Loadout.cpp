#include "game/economy/Loadout.h"

#include "game/economy/GameItemAbility.h"

#include <charconv>

namespace
{
// In this order: the body-mesh slots, then the accessory slots.
const char* const SkinKeys[] = {
    "HeadID",          "FaceID",
    "BodyID",          "ArmsID",
    "ForearmsID",      "HandsID",
    "UpperLegsID",     "LowerLegsID",
    "FootsID",         "HatID",
    "GlassID",         "MaskID",
    "LeftBraceletID",  "RightBraceletID",
    "LeftHuckleID",    "RightHuckleID",
    "LeftPalmID",      "RightPalmID",
    "LeftToeID",       "RightToeID",
    "ExternalBodyID",  "ExternalForearmsID",
    "ExternalFootsID",
};

// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<Loadout>::Type(), true);
} // namespace

Loadout::Loadout()
{
    for (const char* key : SkinKeys)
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
    int slot = 0;
    if (key.size() > WeaponsKeyPrefix.size())
        std::from_chars(key.data() + WeaponsKeyPrefix.size(), key.data() + key.size(), slot);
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
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            auto held = inSlotAbilityDictionary.find(slotNumber + static_cast<int>(i));
            GameItemAbility* ability = held == inSlotAbilityDictionary.end() ? nullptr : held->second.Get();
            ids[i] = ability ? ability->ID : 0;
        }
        slotNumber += static_cast<int>(ids.size());
    }
}

const SerialRecordBinding<Loadout>& Loadout::SerialBinding()
{
    static SerialRecordBinding<Loadout> binding("Game.Shop.Loadout", true);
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
