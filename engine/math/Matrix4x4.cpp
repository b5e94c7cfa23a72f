/*
 * Builds 4×4 transforms from position, rotation and scale, combines and inverts them, and applies
 * them to points and directions. TRS starts from the matrix Rotate returns and edits it in place,
 * while Determinant and Inverse both run ComputeAdjugate over the raw array. Some code indexes m
 * directly and some goes through operator()(row, column), so both have to agree that an element
 * sits at column * 4 + row. Results come back as new values; of the members defined here,
 * SetColumn alone writes to its own matrix.
 */
#include "engine/math/Matrix4x4.h"

#include <ostream>

Vector4 Matrix4x4::GetColumn(int column) const
{
    // A column is four neighbouring floats: column 3, the translation, is m[12] to m[15]. The
    // index must be 0 to 3.
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const
{
    // A row is spread over the array in steps of four: row 1 reads m[1], m[5], m[9] and m[13].
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int column, const Vector4& value)
{
    m[column * 4] = value.x;
    m[column * 4 + 1] = value.y;
    m[column * 4 + 2] = value.z;
    m[column * 4 + 3] = value.w;
}

// Gives the same matrix as Translate * Rotate * Scale without doing the two full products.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4x4 result = Rotate(rotation);
    for (int row = 0; row < 3; ++row)
    {
        // A scale applied before the rotation multiplies whole columns, one factor per local axis.
        // Multiplying rows instead would stretch the already rotated result along the outer axes.
        // Row 3 is skipped because its first three entries are 0.
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result.SetColumn(3, Vector4(position, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset)
{
    Matrix4x4 result = Identity;
    result.SetColumn(3, Vector4(offset, 1.0f));
    return result;
}

// Expects a unit quaternion and does not normalise it; another length would mix scaling and
// distortion into the matrix. Each term is a product of two components, so q and −q give the same
// matrix.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result = Identity;
    // Example: 90° about z is q = (0, 0, 0.7071, 0.7071), so zz and wz are both 0.5. That makes
    // (0, 0) = 0, (1, 0) = 1 and (0, 1) = −1, which takes the x axis onto the y axis.
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    Matrix4x4 result = Identity;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

namespace
{
// The cofactor expansion shared by Determinant and Inverse (the adjugate's first column gives the
// determinant).
struct Adjugate
{
    // Not yet the inverse: these are the adjugate's elements, laid out like m, and Inverse still
    // has to divide them by determinant.
    float inverse[16];
    float determinant;
};

Adjugate ComputeAdjugate(const float* a)
{
    Adjugate r;
    float* o = r.inverse;
    // Each element is a signed 3×3 minor written out as six products. The signs alternate like a
    // chessboard, so a slip in one index or sign spoils that element alone and may show up only
    // for matrices with few zeros.
    o[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    o[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    o[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    o[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    o[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    o[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    o[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    o[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    o[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    o[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    o[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    o[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    o[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    o[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    o[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    o[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Entry (0, 0) of adjugate times matrix, which equals the determinant. It reads o[0], o[4],
    // o[8] and o[12], so those must be filled in first.
    r.determinant = a[0] * o[0] + a[1] * o[4] + a[2] * o[8] + a[3] * o[12];
    return r;
}
} // namespace

float Matrix4x4::Determinant() const
{
    // Works out all sixteen cofactors, so a caller that needs the inverse as well pays for them
    // twice.
    return ComputeAdjugate(m).determinant;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    Adjugate adjugate = ComputeAdjugate(m);
    // The comparison is exact, so small but valid scales still invert: 0.001 on each axis has a
    // determinant of about 1e-9 and passes.
    if (adjugate.determinant == 0.0f)
        return Zero;
    Matrix4x4 result;
    float scale = 1.0f / adjugate.determinant;
    for (int i = 0; i < 16; ++i)
        result.m[i] = adjugate.inverse[i] * scale;
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    // Filled as a separate matrix, since swapping in place with this loop would overwrite elements
    // before they are read.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = (*this)(column, row);
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    Vector4 h = *this * Vector4(p, 1.0f);
    // For an affine matrix h.w is 1 and the result matches MultiplyPoint3x4. With a projection h.w
    // depends on the point and must not be 0.
    return Vector3(h.x, h.y, h.z) / h.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    // Never reads row 3, so it is correct only when that row is 0, 0, 0, 1.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& d) const
{
    // Leaves out column 3, as if the vector had w = 0, so translation has no effect. The length
    // changes with the scale.
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

// a * b applies b first, then a, so a parent's matrix goes on the left of its child's.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) +
                                  a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    // Plain float comparison: 0 equals −0, and a matrix holding a NaN is unequal even to itself.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& stream, const Matrix4x4& matrix)
{
    for (int row = 0; row < 4; ++row)
    {
        Vector4 r = matrix.GetRow(row);
        // Prints by rows, as matrices are written on paper, although storage is by columns. The
        // space lines later rows up under the bracket, and no newline follows the last one.
        stream << (row == 0 ? "[" : " ") << r << (row == 3 ? "]" : "\n");
    }
    return stream;
}
