#include "game/economy/PlayerStoreProfile.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::Loadout, "PlayerStoreProfile",
                                                           [] { PlayerStoreProfile::ClearLoadout(); });
} // namespace

#include <optional>

Loadout PlayerStoreProfile::CurrentLoadout;

static const bool currentLoadoutReset =
    StaticReset::Register([] { PlayerStoreProfile::CurrentLoadout = Loadout(); });

void PlayerStoreProfile::LoadLoadout()
{
    std::optional<Loadout> stored;
    try
    {
        stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(loadoutSavingKey);
    }
    catch (const BaseProfile::StoredKindError& error)
    {
        Log::Error("PlayerStoreProfile: the stored loadout is unreadable (", error.what(), ")");
    }
    if (stored)
    {
        CurrentLoadout = *stored;
        return;
    }
    Log::Warning("Cant find saved loadout. Creating new one.");
    CurrentLoadout = Loadout();
}

void PlayerStoreProfile::SaveLoadout()
{
    BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey);
}

void PlayerStoreProfile::ClearLoadout()
{
    BaseProfile::ClearValue(loadoutSavingKey);
    BaseProfile::ClearValue(playerChangerSavingKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName)
{
    return BaseProfile::ResolveValue(weaponName, false);
}
