/*
 * Plane-vector maths behind Vector2, built on the inline operators and SqrMagnitude of its header
 * and on Mathf. Lengths are compared squared where that is enough, and short or zero vectors are
 * caught before a division, so they give a defined result instead of NaN.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

constexpr float MinNormalizableLength = 1e-5f;
constexpr float SameSqrDistance = 1e-10f;
// Angle holds the product of the two plain lengths against this, since its denominator is already
// a square root.
constexpr float MinAngleSqrLengths = 1e-15f;

float Vector2::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const
{
    float length = Magnitude();
    if (length > MinNormalizableLength)
        return *this / length;
    return Zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance)
{
    Vector2 delta = target - current;
    float sqrDistance = delta.SqrMagnitude();
    // Returning the target here avoids both overshoot and a division by zero. A negative
    // maxDistance moves away from the target, and its sign is tested first because its square
    // would look like a positive reach. From (0, 0) to (3, 4) with 2.5, 25 exceeds 6.25 and the
    // step is (0.6, 0.8) * 2.5 = (1.5, 2).
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    float sqrLength = v.SqrMagnitude();
    // A zero vector also leaves here, before the division.
    if (sqrLength <= maxLength * maxLength)
        return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal)
{
    return direction - normal * (2.0f * Dot(normal, direction));
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < MinAngleSqrLengths)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    float angle = Angle(from, to);
    // The sign comes from the z component of the cross product: Right to Up gives 1 and so +90.
    // Exactly opposite vectors give 0 and count as +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

// Both axes get the full maxSpeed, and each updates its own component of the caller's velocity.
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime)
{
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime)};
}

Vector2& Vector2::operator+=(const Vector2& other)
{
    return *this = *this + other;
}

Vector2& Vector2::operator-=(const Vector2& other)
{
    return *this = *this - other;
}

Vector2& Vector2::operator*=(float scale)
{
    return *this = *this * scale;
}

Vector2& Vector2::operator/=(float divisor)
{
    return *this = *this / divisor;
}

bool operator==(const Vector2& a, const Vector2& b)
{
    // Not transitive: x values 0, 0.8e-5 and 1.6e-5 are equal to their neighbours, but the first
    // and last are not equal.
    return (a - b).SqrMagnitude() < SameSqrDistance;
}

std::ostream& operator<<(std::ostream& stream, const Vector2& v)
{
    return stream << '(' << v.x << ", " << v.y << ')';
}
