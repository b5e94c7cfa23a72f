#pragma once

#include "game/economy/ShopDialogPanel.h"

// The dialog that puts an ability into one of the ability slots.
class SuperPowerDialogPanel : public ShopDialogPanel
{
};
