#include "game/economy/ShopManager.h"

#include "game/core/BaseProfile.h"

void ShopManager::ClearBI(bool coinsOnly)
{
    BaseProfile::ClearArray(BoughtItemsKeysArrayName);
    if (!coinsOnly)
        BaseProfile::ClearArray(GemsBoughtItemsKeysArrayName);
}
