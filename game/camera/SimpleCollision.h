#pragma once

#include "game/camera/ViewCollision.h"

#include <array>

// One ray back from the view point.
class SimpleCollision : public ViewCollision
{
public:
    using ViewCollision::ViewCollision;
    float Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance) override;

private:
    // The nearest hits of a frame's ray, kept so the camera's every frame allocates nothing; far more
    // than a few metres behind the view point ever hold before the first solid one.
    std::array<RaycastHit, 32> hits{};
};
