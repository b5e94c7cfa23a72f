#include "game/economy/StatsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool statsManagerType = ComponentTypes::Register<StatsManager>("StatsManager");

void StatsManager::StatValue::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Stat", Stat);
    visitor.Field("Value", Value);
}

void StatsManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Stats", Stats);
    visitor.Field("stamina", stamina);
}

float StatsManager::GetPlayerStat(StatsList stat) const
{
    for (const StatValue& entry : Stats)
        if (entry.Stat == stat)
            return entry.Value;
    return 0.0f;
}

void StatsManager::UpdateStats(bool resetCurrent)
{
    stamina.Max = GetPlayerStat(StatsList::Stamina);
    if (resetCurrent)
        stamina.Current = stamina.Max;
    stamina.RegenPerSecond = stamina.Max / TimeForFullStaminaRegeneration;
}
