#pragma once

#include "game/city/CityConfig.h"
#include "game/city/CityLayout.h"

// Makes the same layout for the same configuration and centre, whatever the platform.
class CityGenerator
{
public:
    static CityLayout Generate(const CityConfig& config, const Vector3& center);
};
