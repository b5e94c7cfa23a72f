/*
 * Space-vector maths behind Vector3, on top of its inline operators, Dot and SqrMagnitude.
 * Degenerate input is settled before each division: short vectors normalise to zero, give an angle
 * of 0 or project to zero, so NaN does not spread from them. Slerp is the most involved, combining
 * Cross, Perpendicular and Normalized to turn one direction towards another.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

// Below this length a vector has no usable direction.
constexpr float MinNormalizableLength = 1e-5f;
// Two points closer than this are the same point (1e-5 squared).
constexpr float SameSqrDistance = 1e-10f;
// Below this product of squared lengths an angle is meaningless.
constexpr float MinAngleSqrLengths = 1e-15f;

float Vector3::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

// Callers that need a direction must allow for a zero result.
Vector3 Vector3::Normalized() const
{
    float length = Magnitude();
    if (length > MinNormalizableLength)
        return *this / length;
    return Zero;
}

// 0 is x, 1 is y and any other index gives z, without a range check.
float& Vector3::operator[](int index)
{
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::operator[](int index) const
{
    return index == 0 ? x : (index == 1 ? y : z);
}

// Swapping the arguments flips the sign. Right with Up gives Forward, and parallel vectors give
// zero.
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Turns the direction and blends the length separately. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the
// length is 3 and the turn is 45 of 90 degrees, giving about (2.12, 2.12, 0); a straight blend
// would cut the corner to (1, 2, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Mathf::Clamp01(t);
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // Without a direction on one side there is no angle to turn through, so the points are blended
    // in a straight line.
    if (lengthA <= MinNormalizableLength || lengthB <= MinNormalizableLength)
        return LerpUnclamped(a, b, t);
    Vector3 fromDirection = a / lengthA;
    Vector3 toDirection = b / lengthB;
    float length = lengthA + (lengthB - lengthA) * t;
    float cosine = Mathf::Clamp(Dot(fromDirection, toDirection), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    // Directions this close have no dependable cross product to serve as an axis, and a straight
    // blend differs from the arc by next to nothing.
    if (angle < 1e-6f)
        return LerpUnclamped(fromDirection, toDirection, t).Normalized() * length;
    Vector3 axis = Cross(fromDirection, toDirection);
    // Equal directions were handled above, so a vanishing cross product means opposite ones. Any
    // axis perpendicular to them then gives a valid half turn.
    axis = axis.SqrMagnitude() < 1e-12f ? Perpendicular(fromDirection) : axis.Normalized();
    // Rodrigues' rotation of fromDirection about axis by t * angle; fromDirection is perpendicular to axis.
    float turned = angle * t;
    Vector3 direction = fromDirection * std::cos(turned) + Cross(axis, fromDirection) * std::sin(turned);
    return direction * length;
}

// Takes Up and removes its part along direction, so the result leans towards Up. A zero direction
// removes nothing and gives Up itself.
Vector3 Vector3::Perpendicular(const Vector3& direction)
{
    Vector3 unit = direction.Normalized();
    Vector3 axis = Up - unit * Dot(unit, Up);
    // direction runs along Up, which leaves nothing over; Right cannot be parallel to it as well.
    if (axis.SqrMagnitude() < 1e-12f)
        axis = Right - unit * Dot(unit, Right);
    return axis.Normalized();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance)
{
    Vector3 delta = target - current;
    float sqrDistance = delta.SqrMagnitude();
    // The sign test comes before the squared comparison because squaring hides it: from the origin
    // to (0, 0, 2) with -3, 4 <= 9 would jump to the target, while the intended step goes away
    // from it to (0, 0, -3).
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    float sqrLength = v.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength)
        return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

// onNormal may have any length, since dividing by its square cancels it out. (3, 4, 0) on (2, 0,
// 0) gives 6 / 4 = 1.5 times the normal, which is (3, 0, 0).
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon)
        return Zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

// A normal too short to project on leaves v unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    return v - Project(v, planeNormal);
}

// Needs a unit normal. (1, -1, 0) against Up has a dot product of -1, so 2 * Up is added and the
// result is (1, 1, 0).
Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal)
{
    return direction - normal * (2.0f * Dot(normal, direction));
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // denominator is the product of the two lengths, the root being already taken.
    if (denominator < MinAngleSqrLengths)
        return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// Positive when axis lies on the same side as Cross(from, to), so Right to Up about Forward is
// +90. Only the sign depends on axis: its length does not matter, and the vectors are not
// flattened onto its plane first. An axis at right angles to the cross product gives the positive
// angle.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime)
{
    // The camera's smoothing is the scalar step on each axis, each with its own overshoot guard.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

Vector3& Vector3::operator+=(const Vector3& other)
{
    return *this = *this + other;
}

Vector3& Vector3::operator-=(const Vector3& other)
{
    return *this = *this - other;
}

Vector3& Vector3::operator*=(float scale)
{
    return *this = *this * scale;
}

Vector3& Vector3::operator/=(float divisor)
{
    return *this = *this / divisor;
}

// Being a tolerance test, this is not transitive, so it does not suit hashing or sorted keys. A
// vector holding NaN is not equal even to itself.
bool operator==(const Vector3& a, const Vector3& b)
{
    return (a - b).SqrMagnitude() < SameSqrDistance;
}

std::ostream& operator<<(std::ostream& stream, const Vector3& v)
{
    return stream << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
