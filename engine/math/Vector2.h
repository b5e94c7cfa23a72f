/*
 * Defines a two-float value type with its operators and named directions. Small arithmetic is
 * inline and mostly constexpr, so it can be used in constant expressions, while whatever needs a
 * root, a tolerance or Mathf is only declared here. Members return new values, apart from
 * Normalize, the compound operators and the mutable index, which change the vector in place.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

// A screen or plane coordinate: UI positions and sizes, touch deltas, stick input.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Explicit, so a Vector3 cannot lose its z through a silent conversion.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {} // drops z
    constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow after the struct.
    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 Up;
    static const Vector2 Down;
    static const Vector2 Right;
    static const Vector2 Left;

    float Magnitude() const;
    // Enough for comparing lengths, and spares the square root.
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const; // zero when the magnitude is 1e-5 or less
    // A vector too short to normalise becomes zero, so the result is not always of unit length.
    void Normalize() { *this = Normalized(); }

    // Index 0 is x and any other index gives y; there is no range check.
    float& operator[](int index) { return index == 0 ? x : y; }
    float operator[](int index) const { return index == 0 ? x : y; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t); // t clamped to [0, 1]
    // A t outside [0, 1] goes past the ends: from 0 to 10 with t = 1.5 gives 15.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Stops at target without overshooting; a negative maxDistance moves away from it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    // Shortens a vector longer than maxLength and returns others unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // normal must be of unit length, as its length is not divided out.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; } // turned 90° counter-clockwise
    static float Angle(const Vector2& from, const Vector2& to);            // degrees, [0, 180]
    // Degrees in [-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);      // counter-clockwise positive
    // Mathf::SmoothDamp on each axis.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(const Vector2& other);
    Vector2& operator-=(const Vector2& other);
    Vector2& operator*=(float scale);
    Vector2& operator/=(float divisor);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return {v.x * s, v.y * s};
}
// Nothing guards against a zero divisor, which gives infinities or NaN, so callers check first.
constexpr Vector2 operator/(const Vector2& v, float d)
{
    return {v.x / d, v.y / d};
}
// Approximate: equal when the distance between them is below 1e-5.
bool operator==(const Vector2& a, const Vector2& b);
// The stream type is only forward-declared by iosfwd; code that prints a vector includes ostream
// itself.
std::ostream& operator<<(std::ostream& stream, const Vector2& v);

// inline lets every file that includes this header share one definition, and constexpr gives the
// values before any run-time initialisation, so static tables can use them.
inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector2 Vector2::Up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::Down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::Right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::Left{-1.0f, 0.0f};
