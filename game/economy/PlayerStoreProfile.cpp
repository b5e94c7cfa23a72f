/*
 * Keeps the player's loadout in static state and moves it to and from the profile store. Loading
 * fills the shared loadout and sets a flag; saving loads first while that flag is unset, then
 * writes the loadout with lent weapons swapped back to the IDs noted before the loan. The static
 * reset empties this state in memory, while the profile reset also deletes the stored keys.
 */
#include "game/economy/PlayerStoreProfile.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

#include <optional>

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::Loadout, "PlayerStoreProfile",
                                                           [] { PlayerStoreProfile::ClearLoadout(); });
const bool playerStoreProfileType = ComponentTypes::Register<PlayerStoreProfile>("PlayerStoreProfile");
} // namespace

Loadout PlayerStoreProfile::CurrentLoadout;
bool PlayerStoreProfile::loaded = false;
std::map<std::string, int> PlayerStoreProfile::weaponsBeforeLoan;

// With the flag false again, the next save reads the store before it writes to it.
const bool PlayerStoreProfile::staticReset = StaticReset::Register([] {
    CurrentLoadout = Loadout();
    loaded = false;
    weaponsBeforeLoan.clear();
});

PlayerStoreProfile& PlayerStoreProfile::Instance()
{
    return *FindInstance<PlayerStoreProfile>({InstanceKind::Registered});
}

void PlayerStoreProfile::OnCreate()
{
    RegisterInstance(*this);
}

void PlayerStoreProfile::OnDestroy()
{
    SingleInstance<PlayerStoreProfile>::Unregister(*this);
}

void PlayerStoreProfile::LoadLoadout()
{
    // Set before the read, so a missing or unreadable loadout counts as loaded too and later saves
    // write the new record instead of reading again.
    loaded = true;
    // Loans belong to the loadout being replaced; an entry left here would put its old ID into the
    // next save.
    weaponsBeforeLoan.clear();
    std::optional<Loadout> stored;
    try
    {
        // A first start has nothing stored: that is the warning below, not a load error.
        if (BaseProfile::HasKey(loadoutSavingKey))
            stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(loadoutSavingKey);
    }
    catch (const BaseProfile::StoredKindError& error)
    {
        // The optional stays empty after this error, so the new record below is used, as when
        // nothing was stored.
        Log::Error("PlayerStoreProfile: the stored loadout is unreadable (", error.what(), ")");
    }
    if (!stored)
    {
        Log::Warning("Cant find saved loadout. Creating new one.");
        CurrentLoadout = Loadout();
        return;
    }
    CurrentLoadout = *stored;
    // Looking a slot up by its key expects all of them; a slot added since the save starts empty.
    if (int added = CurrentLoadout.AddMissingSkinKeys())
        Log::Warning("PlayerStoreProfile: the saved loadout lacked ", added, " skin slots; they start empty");
}

void PlayerStoreProfile::SaveLoadout()
{
    if (!loaded)
        LoadLoadout();
    if (weaponsBeforeLoan.empty())
    {
        BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey);
        return;
    }
    // Only a copy is patched, so the lent weapon stays in use: with weapon 50 in a slot and 12
    // recorded for it, 12 is stored and the slot keeps 50.
    Loadout stored = CurrentLoadout;
    for (const auto& [slotKey, previousID] : weaponsBeforeLoan)
        stored.Weapons.Set(slotKey, previousID);
    BaseProfile::StoreValue(stored, loadoutSavingKey);
}

void PlayerStoreProfile::RecordTemporaryWeapon(const std::string& slotKey, int previousID)
{
    weaponsBeforeLoan.emplace(slotKey, previousID); // a second loan keeps the first one's owner
}

void PlayerStoreProfile::ForgetTemporaryWeapon(const std::string& slotKey)
{
    weaponsBeforeLoan.erase(slotKey);
}

void PlayerStoreProfile::SavePlayerChangerID(int ID)
{
    BaseProfile::StoreValue(ID, playerChangerSavingKey);
}

int PlayerStoreProfile::LoadPlayerChangerID()
{
    return BaseProfile::ResolveValueOrReplace(playerChangerSavingKey, 0);
}

void PlayerStoreProfile::ClearLoadout()
{
    BaseProfile::ClearValue(loadoutSavingKey);
    BaseProfile::ClearValue(playerChangerSavingKey);
    CurrentLoadout = Loadout();
    weaponsBeforeLoan.clear();
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName)
{
    return BaseProfile::ResolveValue(weaponName, false);
}
