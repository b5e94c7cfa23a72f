#pragma once

#include "game/controls/SubCharacterPanel.h"

// The flying controls of the character panel.
class CharacterFlyControlPanel : public SubCharacterPanel
{
};
