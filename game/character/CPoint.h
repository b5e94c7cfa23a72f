#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace RopeNamespace
{
// One point of the rope's spiral in cylinder coordinates about the rope's own forward axis.
struct CPoint
{
    float r = 0.0f;   // radius, never below 0
    float phi = 0.0f; // angle, radians
    float z = 0.0f;   // m along the axis

    CPoint() = default;
    CPoint(float radius, float angle, float along) : phi(angle), z(along) { SetR(radius); }

    void SetR(float radius) { r = Mathf::Max(radius, 0.0f); }
    float X() const { return r * Mathf::Cos(phi); }
    float Y() const { return r * Mathf::Sin(phi); }
    Vector3 ToVector3() const { return Vector3(X(), Y(), z); }
    // The same point drawn in toward the axis by progress (1: on the axis).
    CPoint decreaseR(float progress) const { return CPoint(r * (1.0f - progress), phi, z); }
};
} // namespace RopeNamespace
