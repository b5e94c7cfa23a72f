#pragma once

#include "engine/core/Component.h"
#include "game/economy/Loadout.h"

#include <map>
#include <string>
#include <string_view>

// On the player: the saved loadout and the player changer last switched on, each under its own
// profile key.
class PlayerStoreProfile : public Component
{
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";
    static constexpr std::string_view playerChangerSavingKey = "PlayerChangerID";

    // The registered one; throws "PlayerStoreProfile is not initialized" when there is none.
    static PlayerStoreProfile& Instance();

    // The loadout in use; it outlives scenes, and every game scene loads it anew.
    static Loadout CurrentLoadout;

    // The stored loadout becomes the one in use; a missing or unreadable one gives a new, empty record.
    static void LoadLoadout();
    // Stores the loadout in use, at once. Before any load of this run it loads first, so an empty
    // record never overwrites the saved one. A weapon slot holding a temporary weapon is stored with
    // the weapon it held before.
    static void SaveLoadout();
    // A quest's weapon lent for a while: the slot keeps the ID it held before the first loan in the
    // saved loadout. Forgetting the loan lets the slot's own value be saved again.
    static void RecordTemporaryWeapon(const std::string& slotKey, int previousID);
    static void ForgetTemporaryWeapon(const std::string& slotKey);
    static void SavePlayerChangerID(int ID);
    static int LoadPlayerChangerID(); // 0, and stored so, when none is stored
    // Deletes the stored loadout and player changer, and starts the loadout in use afresh, so the
    // next save cannot write the old one back.
    static void ClearLoadout();
    // Whether an older version of the game marked the weapon as owned: a bool under its name,
    // false (and stored so) when there is none.
    static bool GetOldWeapon(const std::string& weaponName);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool loaded;                                  // a load of this run has happened
    static std::map<std::string, int> weaponsBeforeLoan; // weapon slot key -> the ID to save
    static const bool staticReset;
};
