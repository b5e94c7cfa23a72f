#pragma once

#include "game/camera/Config.h"

// The empty camera mode's configuration: nothing to tune but the projection.
class EmptyConfig : public Config
{
protected:
    void BuildTables() override;
};
