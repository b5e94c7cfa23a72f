#pragma once

#include "engine/math/Vector3.h"

// A half-line: an origin and a unit direction (normalised on construction).
struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::Forward;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized())
    {
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
