#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The one place where the left-handed, Y-up world meets OpenGL's right-handed eye space. A camera looks
// down its +Z in the world; GL's eye looks down -Z, so the view matrix mirrors Z and the projections are
// GL's own. Everything after (culling planes, screen points, shadows) starts from these matrices.
class ViewTransform
{
public:
    static Matrix4x4 WorldToView(const Vector3& position, const Quaternion& rotation);
    // Vertical field of view in degrees; aspect = width / height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    // halfHeight: half the view's height in metres.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
};
