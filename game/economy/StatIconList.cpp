/*
 * Looks up a stat's display record by linear scan and returns a copy.
 */
#include "game/economy/StatIconList.h"

StatIcon StatIconList::GetDefinition(StatsList stat) const
{
    if (someParameters)
        for (const StatIcon& record : *someParameters)
            if (record.statType == stat)
                return record;
    return StatIcon();
}
