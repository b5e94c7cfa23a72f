/*
 * Searches and resets the stat records in place, treating an absent list as an empty one.
 */
#include "game/economy/UpgradeList.h"

StatsMas* UpgradeList::GetStatMas(StatsList stat)
{
    if (!someParameters)
        return nullptr;
    for (StatsMas& record : *someParameters)
        if (record.stat == stat)
            return &record;
    return nullptr;
}

void UpgradeList::ResetBonusValues()
{
    // Clears the bonus alone; the records stay listed.
    if (someParameters)
        for (StatsMas& record : *someParameters)
            record.bonusvalue = 0.0f;
}
