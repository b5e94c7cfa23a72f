#pragma once

#include "game/economy/GameItem.h"

// Clothes or an accessory the hero wears.
class GameItemSkin : public GameItem
{
};
