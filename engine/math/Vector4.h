/*
 * A plain four-component value type with its arithmetic inline, so that the free arithmetic
 * operators can be used in constant expressions. Those operators build new values and leave their
 * operands alone; equality, scaling and interpolation work on all four components, w included.
 * Code that treats w as a homogeneous coordinate must therefore handle it separately.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

// Four floats: homogeneous points for Matrix4x4, packed shader parameters.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // For homogeneous use, w = 1 makes a point, which a matrix translates, and w = 0 a direction,
    // which it does not.
    constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
    // x, y and z are returned as they are, without dividing by w.
    constexpr Vector3 ToVector3() const { return {x, y, z}; } // drops w

    // Only declared here, since the type is still incomplete inside its own body; the constexpr
    // definitions follow the operators.
    static const Vector4 Zero;
    static const Vector4 One;

    float Magnitude() const;
    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const; // zero when the magnitude is 1e-5 or less

    float& operator[](int index);
    float operator[](int index) const;

    static float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t); // t clamped to [0, 1]
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    Vector4 operator-() const { return {-x, -y, -z, -w}; }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(const Vector4& v, float d)
{
    return {v.x / d, v.y / d, v.z / d, v.w / d};
}
// Approximate: equal when the distance between them is below 1e-5.
bool operator==(const Vector4& a, const Vector4& b);
std::ostream& operator<<(std::ostream& stream, const Vector4& v);

inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};
