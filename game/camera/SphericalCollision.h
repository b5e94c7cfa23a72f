#pragma once

#include "game/camera/ViewCollision.h"

// A sphere swept back from just beyond the view point: the camera keeps a radius clear of walls.
class SphericalCollision : public ViewCollision
{
public:
    using ViewCollision::ViewCollision;
    float Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance) override;
};
