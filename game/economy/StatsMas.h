#pragma once

#include "game/economy/StatsList.h"

#include <array>
#include <string>

class FieldVisitor;

// One upgradable stat: a value per upgrade level 0 to 5, plus a bonus.
struct StatsMas
{
    static constexpr int MaxLevel = 5;

    std::string name;
    StatsList stat = StatsList::none;
    std::array<float, MaxLevel + 1> values{}; // at upgrade levels 0 to 5
    int SpentPoints = 0;                      // the upgrade level, from the store
    float bonusvalue = 0.0f;

    float ActualValue() const { return values[static_cast<std::size_t>(SpentPoints)] + bonusvalue; }
    void Reflect(FieldVisitor& visitor);
};
