#pragma once

#include "engine/core/Component.h"
#include "game/character/CharacterStat.h"
#include "game/economy/StatsList.h"

#include <vector>

// The player's stat table and the stamina it sizes.
class StatsManager : public Component
{
public:
    static constexpr float TimeForFullStaminaRegeneration = 60.0f; // s from empty to full

    struct StatValue
    {
        StatsList Stat = StatsList::none;
        float Value = 0.0f;
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<StatValue> Stats;
    CharacterStat stamina;

    void Reflect(FieldVisitor& visitor) override;

    void Init() { UpdateStats(true); }
    // The stat's present value; 0 for a stat the table does not list.
    float GetPlayerStat(StatsList stat) const;
    // Stamina's maximum from the table, refilled when resetCurrent.
    void UpdateStats(bool resetCurrent);
};
