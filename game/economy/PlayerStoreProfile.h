#pragma once

#include "game/economy/Loadout.h"

#include <string>
#include <string_view>

// The player's saved loadout and the player changer last switched on, each under its own
// profile key.
class PlayerStoreProfile
{
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";
    static constexpr std::string_view playerChangerSavingKey = "PlayerChangerID";

    // The loadout in use; it outlives scenes, and every game scene loads it anew.
    static Loadout CurrentLoadout;

    // The stored loadout becomes the one in use; a missing or unreadable one gives a new, empty record.
    static void LoadLoadout();
    static void SaveLoadout(); // stores the loadout in use, at once

    // Deletes the stored loadout and player changer; the loadout in use is not touched.
    static void ClearLoadout();
    // Whether an older version of the game marked the weapon as owned: a bool under its name,
    // false (and stored so) when there is none.
    static bool GetOldWeapon(const std::string& weaponName);
};
