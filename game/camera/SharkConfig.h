#pragma once

#include "game/camera/Config.h"

// The shark camera's configuration: far behind and low over the water.
class SharkConfig : public Config
{
protected:
    void BuildTables() override;
};
