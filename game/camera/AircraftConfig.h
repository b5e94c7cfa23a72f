#pragma once

#include "game/camera/Config.h"

// The aircraft camera's configuration.
class AircraftConfig : public Config
{
protected:
    void BuildTables() override;
};
