#pragma once

#include <string>

class FieldVisitor;

// How an item shows and sells in the shop.
struct ShopVariables
{
    bool isDivision = false;   // a category header of the catalogue, not goods
    bool HideInShop = false;   // no button in the catalogue; sales skip it
    int price = 0;             // in gems when gemPrice, else in money; 0 is given on selection
    bool gemPrice = false;     // also picks which owned-count map holds the item
    bool InstantEquip = false; // applied the moment it is given; never offers an equip button
    std::string Name;          // English name; also the key of its Chinese name and description
    std::string ItemIcon;      // sprite path
    int MaxAmount = 1;         // owned-count cap; 1: owned once, 0: no cap
    int PerStackAmount = 1;    // units one grant adds
    std::string Description;
    int playerLvl = 1; // player level needed to buy it while not owned
    int VipLvl = 0;    // VIP level needed to buy it while not owned

    void Reflect(FieldVisitor& visitor);
};
