/*
 * Registers the flying sub-panel by name; its behaviour is all inherited too.
 */
#include "game/controls/CharacterFlyControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool characterFlyControlPanelType =
    ComponentTypes::Register<CharacterFlyControlPanel>("CharacterFlyControlPanel");
