#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <iosfwd>

// A 4×4 transform acting on column vectors: p' = M · p. Stored column by column, as OpenGL reads it.
struct Matrix4x4
{
    float m[16] = {}; // m[column * 4 + row]

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& value);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Scale first, then rotation, then translation: the matrix of a transform's local pose.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    float Determinant() const;
    // The inverse; the zero matrix when this one is singular (a zero scale), so nothing downstream sees NaN.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    Vector3 MultiplyPoint(const Vector3& point) const;      // with the projective divide
    Vector3 MultiplyPoint3x4(const Vector3& point) const;   // affine: no divide
    Vector3 MultiplyVector(const Vector3& direction) const; // rotation and scale only
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b); // exact
std::ostream& operator<<(std::ostream& stream, const Matrix4x4& matrix);

inline constexpr Matrix4x4 Matrix4x4::Identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::Zero{};
