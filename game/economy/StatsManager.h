#pragma once

#include "engine/core/Component.h"
#include "game/character/CharacterStat.h"
#include "game/economy/StatsList.h"
#include "game/economy/UpgradeList.h"

// The player's stat tables, each stat at its stored upgrade level, and the stamina they size.
class StatsManager : public Component
{
public:
    static constexpr float TimeForFullStaminaRegeneration = 60.0f; // s from empty to full

    UpgradeList upgradeValues; // read from its document when the component is created
    CharacterStat stamina;

    void Reflect(FieldVisitor& visitor) override;

    static void SaveStat(StatsList stat, int value);
    // The stored upgrade level; 0, and stored so, when none is stored.
    static int GetStat(StatsList stat);

    void Init();
    // Every record takes its stored level, held to 0..5.
    void UpdateSpentPoints();
    // Stamina's maximum from the table, refilled when resetCurrent.
    void UpdateStats(bool resetCurrent);
    // The stat's value at its level plus its bonus; 0 for a stat the table does not list.
    float GetPlayerStat(StatsList stat) const;

protected:
    void OnCreate() override;
};
