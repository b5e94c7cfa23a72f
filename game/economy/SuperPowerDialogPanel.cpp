/*
 * Registers the ability slot dialog so it can be created by name.
 */
#include "game/economy/SuperPowerDialogPanel.h"

#include "engine/core/GameObject.h"

static const bool superPowerDialogPanelType =
    ComponentTypes::Register<SuperPowerDialogPanel>("SuperPowerDialogPanel");
