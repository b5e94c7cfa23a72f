#pragma once

#include "game/camera/ViewCollision.h"

// One ray back from the view point.
class SimpleCollision : public ViewCollision
{
public:
    using ViewCollision::ViewCollision;
    float Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance) override;
};
