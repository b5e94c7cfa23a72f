#pragma once

// What a bonus item grants.
enum class BonusTypes
{
    VIP = 0,        // raises the VIP level to the bonus value
    Money = 1,      // adds the bonus value to the money
    WeaponSlot = 2, // owning it unlocks a weapon slot; equipping it does nothing
};
