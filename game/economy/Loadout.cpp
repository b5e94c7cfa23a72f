#include "game/economy/Loadout.h"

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
