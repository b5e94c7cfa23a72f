#pragma once

#include "game/camera/Config.h"

// The vehicle camera's configuration; its five built-in modes are alike until a document tunes them.
class CarConfig : public Config
{
protected:
    void BuildTables() override;
};
