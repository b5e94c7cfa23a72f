/*
 * Implements the parts of Vector4 that need a square root, a branch or a stream; lengths and
 * equality both build on SqrMagnitude, and the clamped Lerp on LerpUnclamped.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

constexpr float MinNormalizableLength = 1e-5f;
// The square of 1e-5, because operator== compares squared distances and skips the root.
constexpr float SameSqrDistance = 1e-10f;

float Vector4::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const
{
    float length = Magnitude();
    if (length > MinNormalizableLength)
        return *this / length;
    return Zero;
}

float& Vector4::operator[](int index)
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return w;
    }
}

float Vector4::operator[](int index) const
{
    // The cast only lets both overloads share one switch; the element is returned by value and
    // nothing is written.
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

bool operator==(const Vector4& a, const Vector4& b)
{
    return (a - b).SqrMagnitude() < SameSqrDistance;
}

std::ostream& operator<<(std::ostream& stream, const Vector4& v)
{
    return stream << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
