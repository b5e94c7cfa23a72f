#pragma once

#include "game/controls/ControlPanel.h"

// A panel inside another panel, switched by its parent: the panel manager never registers it by kind.
class SubPanel : public ControlPanel
{
};
