#pragma once

#include "game/camera/Config.h"

// The on-foot camera of the big models: the same framings, pulled out up to 50 m.
class ThirdPersonConfigBIG : public Config
{
protected:
    void BuildTables() override;
};
