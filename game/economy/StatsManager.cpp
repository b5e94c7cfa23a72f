/*
 * Loads the upgrade table, gives each record its stored level and sizes stamina from the result.
 * Creation loads the table before Init, and Init sets the levels before it reads the stamina value
 * that depends on them. The profile holds the levels under the stats' names and the records hold a
 * bounded copy, so a level passed to SaveStat affects GetPlayerStat only after UpdateSpentPoints
 * runs again.
 */
#include "game/economy/StatsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"

#include <algorithm>

static const bool statsManagerType = ComponentTypes::Register<StatsManager>("StatsManager");

void StatsManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("upgradeValues", upgradeValues);
    visitor.Field("stamina", stamina);
}

void StatsManager::OnCreate()
{
    upgradeValues.Load();
    Init();
}

void StatsManager::SaveStat(StatsList stat, int value)
{
    BaseProfile::StoreValue(value, EnumToName(StatsListNames, stat));
}

int StatsManager::GetStat(StatsList stat)
{
    return BaseProfile::ResolveValueOrReplace(EnumToName(StatsListNames, stat), 0);
}

void StatsManager::Init()
{
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints()
{
    // Without a loaded list Count is -1, so the loop body does not run.
    for (int i = 0, count = upgradeValues.Count(); i < count; ++i)
    {
        StatsMas& record = upgradeValues.Item(i);
        int level = GetStat(record.stat);
        // The game never stores a level past the table; one that is would read outside it.
        record.SpentPoints = std::clamp(level, 0, StatsMas::MaxLevel);
        if (record.SpentPoints != level)
            Log::Warning("StatsManager: the stored level ", level, " of ",
                         EnumToName(StatsListNames, record.stat), " is outside 0..", StatsMas::MaxLevel,
                         ", using ", record.SpentPoints);
    }
}

void StatsManager::UpdateStats(bool resetCurrent)
{
    float maximum = GetPlayerStat(StatsList::Stamina);
    if (maximum > 0.0f)
        stamina.Max = maximum;
    if (resetCurrent)
        stamina.Current = maximum;
    // A maximum of 120 over 60 s gives 2 per second.
    stamina.RegenPerSecond = maximum / TimeForFullStaminaRegeneration;
}

float StatsManager::GetPlayerStat(StatsList stat) const
{
    const StatsMas* record = upgradeValues.GetStatMas(stat);
    return record ? record->ActualValue() : 0.0f;
}
