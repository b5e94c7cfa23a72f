#pragma once

#include "game/camera/Config.h"

// The on-foot camera's configuration: its framings by the hero's state.
class ThirdPersonConfig : public Config
{
protected:
    void BuildTables() override;
};
