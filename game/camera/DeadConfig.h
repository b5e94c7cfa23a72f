#pragma once

#include "game/camera/Config.h"

// The dead camera's configuration: a slow turn around the fallen hero.
class DeadConfig : public Config
{
protected:
    void BuildTables() override;
};
