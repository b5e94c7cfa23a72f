#pragma once

#include "game/character/BaseComboEffect.h"

// Rage: only its glow and its time, which a finisher uses to hold the other effects off.
class EnrageCombo : public ComboManager::BaseComboEffect
{
};
