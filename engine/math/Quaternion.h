#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

// A rotation. Angles in degrees; Euler angles turn about Z, then X, then Y (roll, pitch, yaw), so a
// positive x pitches the nose down and a positive y turns right.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion Identity;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360): a climb of 10° reads x = 350. At straight up or
    // down (x = 270 or 90) roll and yaw are one turn; it is all given to y and z reads 0.
    Vector3 EulerAngles() const;

    // Turns by angle degrees about axis (normalised here); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation that looks along forward with its up as close to up as possible. A zero forward gives
    // the identity; a forward along up turns the shortest way from Forward instead.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up);
    // The shortest turn taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static float Dot(const Quaternion& a, const Quaternion& b);
    // Angle in degrees of the turn between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& rotation);
    Quaternion Normalized() const; // the identity when all components are (nearly) zero

    // Spherical interpolation the short way round; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component blend, normalised: cheaper than Slerp, not at constant angular speed. t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegrees, without passing it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

// a * b applies b first, then a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
// Approximate: the same rotation within float noise (q and −q are the same rotation).
bool operator==(const Quaternion& a, const Quaternion& b);
std::ostream& operator<<(std::ostream& stream, const Quaternion& q);

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};
