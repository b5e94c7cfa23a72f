#pragma once

#include "game/camera/Config.h"

// The camera collision's configuration: distances, speeds, tags and the algorithm.
class CollisionConfig : public Config
{
protected:
    void BuildTables() override;
};
