#include "game/economy/PlayerStoreProfile.h"

#include "game/core/BaseProfile.h"

void PlayerStoreProfile::ClearLoadout()
{
    BaseProfile::ClearValue(loadoutSavingKey);
    BaseProfile::ClearValue(playerChangerSavingKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName)
{
    return BaseProfile::ResolveValue(weaponName, false);
}
