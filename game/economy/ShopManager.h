#pragma once

#include "engine/core/Component.h"
#include "game/economy/ShopLinks.h"

#include <string_view>

// The shop and the store of what the player owns. The profile keeps the IDs of the items bought
// with coins and with gems as two arrays.
class ShopManager : public Component
{
public:
    static constexpr std::string_view BoughtItemsKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view GemsBoughtItemsKeysArrayName = "GemsBoughtItemsKeys";

    // The registered shop; throws "ShopManager is not initialized" when there is none.
    static ShopManager& Instance();

    // Forgets the items bought with coins and, unless coinsOnly, those bought with gems.
    static void ClearBI(bool coinsOnly);

    void Reflect(FieldVisitor& visitor) override;

    ShopLinks Links;

protected:
    void OnCreate() override;
};
