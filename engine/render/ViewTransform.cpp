/*
 * Builds the matrices that take a world point to eye space and then to OpenGL's clip space, where
 * depth after the divide runs from -1 at the near plane to 1 at the far one. The projection is
 * multiplied on the left of the view matrix.
 */
#include "engine/render/ViewTransform.h"

#include "engine/math/Mathf.h"

Matrix4x4 ViewTransform::WorldToView(const Vector3& position, const Quaternion& rotation)
{
    const Vector3 right = rotation * Vector3::Right;
    const Vector3 up = rotation * Vector3::Up;
    const Vector3 back = -(rotation * Vector3::Forward); // GL's eye +Z points behind the camera
    Matrix4x4 view = Matrix4x4::Identity;
    const Vector3 rows[3] = {right, up, back};
    for (int row = 0; row < 3; ++row)
    {
        view(row, 0) = rows[row].x;
        view(row, 1) = rows[row].y;
        view(row, 2) = rows[row].z;
        // Puts the camera's own position at the origin of eye space.
        view(row, 3) = -Vector3::Dot(rows[row], position);
    }
    return view;
}

Matrix4x4 ViewTransform::Perspective(float fieldOfView, float aspect, float nearClip, float farClip)
{
    const float focal = 1.0f / Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Matrix4x4 projection = Matrix4x4::Identity;
    projection(0, 0) = focal / aspect;
    projection(1, 1) = focal;
    projection(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    projection(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // w becomes the distance ahead of the camera, so dividing by it shrinks far things; with clips
    // 1 and 3, eye z -3 gives depth 3 / 3 = 1.
    projection(3, 2) = -1.0f;
    projection(3, 3) = 0.0f;
    return projection;
}

Matrix4x4 ViewTransform::Orthographic(float halfHeight, float aspect, float nearClip, float farClip)
{
    Matrix4x4 projection = Matrix4x4::Identity;
    projection(0, 0) = 1.0f / (halfHeight * aspect);
    projection(1, 1) = 1.0f / halfHeight;
    // With clips 0 and 200, a point 100 ahead gets 1 - 1 = 0.
    projection(2, 2) = -2.0f / (farClip - nearClip);
    projection(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return projection;
}
