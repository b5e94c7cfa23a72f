#pragma once

#include "game/controls/SubCharacterPanel.h"

// The on-foot controls of the character panel.
class CharacterControlPanel : public SubCharacterPanel
{
};
