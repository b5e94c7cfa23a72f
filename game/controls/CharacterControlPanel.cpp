/*
 * Registers the on-foot sub-panel by name; its behaviour is all inherited.
 */
#include "game/controls/CharacterControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool characterControlPanelType =
    ComponentTypes::Register<CharacterControlPanel>("CharacterControlPanel");
