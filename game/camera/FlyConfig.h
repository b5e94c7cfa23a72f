#pragma once

#include "game/camera/Config.h"

// The fly camera's configuration: gliding, flying craft and the shark.
class FlyConfig : public Config
{
protected:
    void BuildTables() override;
};
