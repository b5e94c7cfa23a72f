#pragma once

#include "game/economy/BaseListScriptable.h"
#include "game/economy/StatsMas.h"

// The stat tables of the player.
class UpgradeList : public BaseListScriptable<StatsMas>
{
public:
    // The first record of the stat; null when there is none, or no list.
    StatsMas* GetStatMas(StatsList stat);
    const StatsMas* GetStatMas(StatsList stat) const
    {
        return const_cast<UpgradeList*>(this)->GetStatMas(stat);
    }
    void ResetBonusValues();
};
