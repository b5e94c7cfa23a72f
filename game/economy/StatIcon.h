#pragma once

#include "game/economy/StatsList.h"

#include <string>

class FieldVisitor;

// How the upgrade screen may show a stat.
struct StatIcon
{
    std::string icon; // sprite path
    StatsList statType = StatsList::none;
    std::string statShowName;

    const std::string& Icon() const { return icon; }
    StatsList StatType() const { return statType; }
    const std::string& ShowedName() const { return statShowName; }
    void Reflect(FieldVisitor& visitor);
};
