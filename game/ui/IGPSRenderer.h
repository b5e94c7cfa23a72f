#pragma once

#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

// Draws a GPS route in world space, for the map camera; no route hides it.
class IGPSRenderer
{
public:
    virtual ~IGPSRenderer() = default;
    virtual void SetPositions(const std::optional<std::vector<Vector3>>& positions) = 0;
};
