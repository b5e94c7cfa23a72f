#pragma once

#include <string_view>

// The shop and the store of what the player owns. The profile keeps the IDs of the items bought
// with coins and with gems as two arrays.
class ShopManager
{
public:
    static constexpr std::string_view BoughtItemsKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view GemsBoughtItemsKeysArrayName = "GemsBoughtItemsKeys";

    // Forgets the items bought with coins and, unless coinsOnly, those bought with gems.
    static void ClearBI(bool coinsOnly);
};
