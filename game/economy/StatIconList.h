#pragma once

#include "game/economy/BaseListScriptable.h"
#include "game/economy/StatIcon.h"

// The display records of the stats.
class StatIconList : public BaseListScriptable<StatIcon>
{
public:
    // The first record of the stat; an empty one when there is none.
    StatIcon GetDefinition(StatsList stat) const;
};
