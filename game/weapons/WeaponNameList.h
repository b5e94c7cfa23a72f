/*
 * Fixes the integer value of each weapon identity and pairs it with its member name as text.
 * SerialTraits::Type hands the pairs to the serial type registry, and the profile reset clears
 * stored values by the same names. Both walk the table rather than the enum, so a new member also
 * needs its own row there.
 */
#pragma once

#include "engine/core/Format.h"
#include "game/core/SerialTraits.h"

// The identity of a weapon or of an ability that kills. Older saves marked an owned weapon with a
// bool stored under its member name.
enum class WeaponNameList
{
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists = 0,
    Baton = 1,
    Bat = 2,
    SmallKnife = 3,
    Crowbar = 4,
    GolfClub = 5,
    Knife = 6,
    Axe = 7,
    Glock = 8,
    Magnum = 9,
    DesertEagle = 10,
    Ak74 = 11,
    M4A1 = 12,
    PKM = 13,
    Shotgun = 14,
    ShortShotgun = 15,
    SPAS = 16,
    Uzi = 17,
    Launcher = 18,
    // Keep this spelling in step with the table's string: the string is what the registry and the
    // profile reset receive.
    TrasnsformerPistol = 19,
    Blaster = 20,
    Lasergun = 21,
    Railgun = 22,
    BFG = 23,
    FLASH = 24,
    RPG = 25,
    Minigun = 26,
    PlasmaBlades = 27,
};

// Rows are found by value, not by position: Fists has the value 0 but sits at index 4, after the
// four negative members.
constexpr EnumName<WeaponNameList> WeaponNameListNames[] = {
    {WeaponNameList::SuperKick, "SuperKick"},
    {WeaponNameList::Ability, "Ability"},
    {WeaponNameList::Any, "Any"},
    {WeaponNameList::None, "None"},
    {WeaponNameList::Fists, "Fists"},
    {WeaponNameList::Baton, "Baton"},
    {WeaponNameList::Bat, "Bat"},
    {WeaponNameList::SmallKnife, "SmallKnife"},
    {WeaponNameList::Crowbar, "Crowbar"},
    {WeaponNameList::GolfClub, "GolfClub"},
    {WeaponNameList::Knife, "Knife"},
    {WeaponNameList::Axe, "Axe"},
    {WeaponNameList::Glock, "Glock"},
    {WeaponNameList::Magnum, "Magnum"},
    {WeaponNameList::DesertEagle, "DesertEagle"},
    {WeaponNameList::Ak74, "Ak74"},
    {WeaponNameList::M4A1, "M4A1"},
    {WeaponNameList::PKM, "PKM"},
    {WeaponNameList::Shotgun, "Shotgun"},
    {WeaponNameList::ShortShotgun, "ShortShotgun"},
    {WeaponNameList::SPAS, "SPAS"},
    {WeaponNameList::Uzi, "Uzi"},
    {WeaponNameList::Launcher, "Launcher"},
    {WeaponNameList::TrasnsformerPistol, "TrasnsformerPistol"},
    {WeaponNameList::Blaster, "Blaster"},
    {WeaponNameList::Lasergun, "Lasergun"},
    {WeaponNameList::Railgun, "Railgun"},
    {WeaponNameList::BFG, "BFG"},
    {WeaponNameList::FLASH, "FLASH"},
    {WeaponNameList::RPG, "RPG"},
    {WeaponNameList::Minigun, "Minigun"},
    {WeaponNameList::PlasmaBlades, "PlasmaBlades"},
};

template <> struct SerialTraits<WeaponNameList> : SerialEnumTraits<WeaponNameList>
{
    // Registers the enum on the first call and returns the same reference afterwards, so repeated
    // calls add no second entry.
    static const SerialType& Type();
};
