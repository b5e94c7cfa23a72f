/*
 * Builds rotations from Euler angles, an axis and angle, or directions, reads them back, and
 * blends between them. Most of the maths assumes unit quaternions, so the blends and direction
 * builders finish with Normalized, while products and Euler rely on their inputs already being
 * unit. Since q and −q are the same rotation, comparisons take the absolute dot product and blends
 * flip one end when the dot is negative. RotateTowards goes through Angle and SlerpUnclamped,
 * which hands nearly equal rotations to LerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

// |dot| above this and two unit quaternions are the same rotation.
constexpr float SameRotationDot = 1.0f - 1e-6f;
// Above this dot product Slerp's sine is too small to divide by; blending is as good there.
constexpr float SlerpLinearDot = 0.9995f;
// Euler read-back within this of a full turn reads 0, so float noise around zero never shows as 359.99997.
constexpr float FullTurnSnap = 1e-4f;
// Below this cosine of the pitch, the pitch is ±90° and yaw and roll turn about the same axis.
constexpr float GimbalCosine = 1e-6f;

namespace
{
float PositiveDegrees(float radians)
{
    // fmod keeps the sign of its input, so −10 stays −10 and becomes 350 in the next step.
    float degrees = std::fmod(radians * Mathf::Rad2Deg, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    // Must follow the wrap: −0.00003 has just become about 359.99997, and a tinier negative rounds
    // to 360 itself, outside the promised range.
    if (degrees >= 360.0f - FullTurnSnap)
        degrees = 0.0f;
    return degrees;
}

// The rotation whose local axes are the given orthonormal world directions (the columns of its matrix).
Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward)
{
    // The trace equals 4w² − 1. Each branch divides by four times a component that is known to be
    // large, which keeps s at 2 or more and the division accurate.
    float trace = right.x + up.y + forward.z;
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    // Here w is at most 0.5 and may be 0, so the largest diagonal entry picks the largest of x, y
    // and z instead. A half turn about y has diagonal (−1, 1, −1), takes the up.y branch with s =
    // 4 and gives (0, 1, 0, 0).
    if (right.x > up.y && right.x > forward.z)
    {
        float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z)
    {
        float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}
} // namespace

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // The product AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward), multiplied out.
    float halfX = x * Mathf::Deg2Rad * 0.5f;
    float halfY = y * Mathf::Deg2Rad * 0.5f;
    float halfZ = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(halfX), cx = std::cos(halfX);
    float sy = std::sin(halfY), cy = std::cos(halfY);
    float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // A product of three unit quaternions, so it needs no normalising. Euler(0, 90, 0) gives (0,
    // 0.7071, 0, 0.7071).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const
{
    // Entries of the rotation matrix R = Ry · Rx · Rz that the three angles can be read from.
    float r02 = 2.0f * (x * z + w * y);
    float r22 = 1.0f - 2.0f * (x * x + y * y);
    float r12 = 2.0f * (y * z - w * x);
    float r10 = 2.0f * (x * y + w * z);
    float r11 = 1.0f - 2.0f * (x * x + z * z);
    // A square root is never negative, so pitch stays within ±90° and steeper input reads back as
    // an equal rotation: (100, 0, 0) returns as (80, 180, 180).
    float cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    float pitch = std::atan2(-r12, cosPitch);
    if (cosPitch > GimbalCosine)
        return {PositiveDegrees(pitch), PositiveDegrees(std::atan2(r02, r22)),
                PositiveDegrees(std::atan2(r10, r11))};
    // With the pitch at ±90° the entries used above all vanish, so yaw is read from two others. At
    // x = 90 only y − z matters: y = 50, z = 20 reads back as y = 30, z = 0.
    float r20 = 2.0f * (x * z - w * y);
    float r00 = 1.0f - 2.0f * (y * y + z * z);
    return {PositiveDegrees(pitch), PositiveDegrees(std::atan2(-r20, r00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f)
        return Identity;
    // Half the angle, because rotating a point applies the quaternion on both sides.
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    Quaternion unit = Normalized();
    float halfSine = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z);
    // The angle runs from 0 to 360 and is not reduced to the shorter turn: a 270° turn has w =
    // −0.7071 and reads 270. atan2 also stays accurate for tiny angles, where acos of w would not.
    angle = 2.0f * std::atan2(halfSine, unit.w) * Mathf::Rad2Deg;
    if (halfSine < 1e-6f)
        axis = Vector3::Right; // no turn: any axis describes it
    else
        axis = Vector3(unit.x, unit.y, unit.z) / halfSine;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return Identity;
    Vector3 right = Vector3::Cross(up, f);
    // up and f are parallel, or up is zero, so they fix no sideways axis.
    if (right.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward, f);
    right = right.Normalized();
    // f and right are perpendicular unit vectors, so their cross product already has length 1.
    return FromAxes(right, Vector3::Cross(f, right), f).Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return Identity;
    float cosine = Vector3::Dot(a, b);
    if (cosine > SameRotationDot)
        return Identity;
    // For opposite directions the cross product and 1 + cosine both shrink to 0, leaving no axis.
    // Any perpendicular one will do, and w = 0 makes it a half turn.
    if (cosine < -SameRotationDot)
    {
        Vector3 axis = Vector3::Perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin θ, and sin θ / (1 + cos θ) = tan(θ / 2), so normalising
    // yields the half angle without trigonometry. At 90° the parts are 1 and 1, each becoming
    // 0.7071.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // Rounding can push the dot just past 1, where acos returns NaN.
    float cosine = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The threshold corresponds to about 0.16°, so smaller turns read as exactly 0.
    if (cosine > SameRotationDot)
        return 0.0f;
    return 2.0f * std::acos(cosine) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& rotation)
{
    float sqrLength = Dot(rotation, rotation);
    if (sqrLength < 1e-20f)
        return Identity;
    // Dividing by the squared length makes this a true inverse for non-unit input too: (0, 0, 0,
    // 2) gives (0, 0, 0, 0.5).
    return {-rotation.x / sqrLength, -rotation.y / sqrLength, -rotation.z / sqrLength,
            rotation.w / sqrLength};
}

Quaternion Quaternion::Normalized() const
{
    float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-10f)
        return Identity;
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = Dot(a, b);
    Quaternion end = b;
    // Negating b keeps its rotation but takes the path shorter than 180°.
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    if (cosine > SlerpLinearDot)
        return LerpUnclamped(a, end, t);
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    // angle is half the turn between the rotations. For 90° apart at t = 0.5 both weights are sin
    // 22.5° / sin 45° ≈ 0.541. A t outside 0 to 1 carries the turn on past either end.
    float weightA = std::sin((1.0f - t) * angle) / sine;
    float weightB = std::sin(t * angle) / sine;
    return Quaternion(a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                      a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // Without the sign, blending q with −q halfway would cancel to zero and Normalized would
    // return the identity.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float weightA = 1.0f - t;
    float weightB = t * sign;
    return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                      a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    float angle = Angle(from, to);
    // Angle returns a literal 0 for close rotations, so the exact test works and prevents a
    // division by 0. It also lands precisely on to.
    if (angle == 0.0f)
        return to;
    // 90° apart with a limit of 30 gives t = 1/3. A negative limit gives a negative t and turns
    // away from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    // Order matters, and the result is not renormalised, so long chains of products slowly drift
    // from unit length.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    // v' = v + w·t + q×t with t = 2·(q×v): the sandwich q v q* without building a matrix.
    Vector3 axis(rotation.x, rotation.y, rotation.z);
    Vector3 t = Vector3::Cross(axis, point) * 2.0f;
    // Needs a unit rotation. For 90° about z and point (1, 0, 0), t is (0, 1.414, 0); adding (0,
    // 1, 0) and (−1, 0, 0) gives (0, 1, 0).
    return point + t * rotation.w + Vector3::Cross(axis, t);
}

bool operator==(const Quaternion& a, const Quaternion& b)
{
    return std::fabs(Quaternion::Dot(a, b)) > SameRotationDot;
}

std::ostream& operator<<(std::ostream& stream, const Quaternion& q)
{
    return stream << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
