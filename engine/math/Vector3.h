#pragma once

#include <iosfwd>

// A point or direction in the world: metres, left-handed, Y up, +Z forward, +X right.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 Up;
    static const Vector3 Down;
    static const Vector3 Right;
    static const Vector3 Left;
    static const Vector3 Forward;
    static const Vector3 Back;

    float Magnitude() const;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector along this one; zero when the magnitude is 1e-5 or less.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    float& operator[](int index);
    float operator[](int index) const;

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed: Cross(Forward, Up) = Left, and a direction d crossed with Up is (−d.z, 0, d.x).
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t); // t clamped to [0, 1]
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns a toward b along the arc and blends their lengths; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // A unit vector at right angles to direction, as close to Up as possible (Right for a vertical one):
    // the axis for a half turn between opposite directions, about which a level direction stays level.
    static Vector3 Perpendicular(const Vector3& direction);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle(from, to) signed like a rotation about axis: Forward to Right about Up is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Mathf::SmoothDamp on each axis (the speed limit holds per axis).
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& other);
    Vector3& operator-=(const Vector3& other);
    Vector3& operator*=(float scale);
    Vector3& operator/=(float divisor);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v)
{
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(const Vector3& v, float d)
{
    return {v.x / d, v.y / d, v.z / d};
}
// Approximate: equal when the distance between them is below 1e-5, so results of arithmetic compare equal.
bool operator==(const Vector3& a, const Vector3& b);
std::ostream& operator<<(std::ostream& stream, const Vector3& v);

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Back{0.0f, 0.0f, -1.0f};
