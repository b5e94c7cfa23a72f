#pragma once

// What kind of thing an item is: it decides how the equipment applies it and how the preview shows it.
enum class ItemsTypes
{
    None = -1,
    Weapon = 0,
    PatronContainer = 1, // ammunition
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    ColorChanger = 9,
    Medicine = 10,
    Money = 11,
};
