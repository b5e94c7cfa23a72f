/*
 * Checks the matrix code against independent routes to the same answer: quaternion and vector
 * arithmetic, products of the single-purpose matrices, and values worked out by hand. Computed
 * points go through ExpectNear, which allows for float rounding, while stored values that need no
 * arithmetic are compared directly.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace
{
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    // Each message prints both whole vectors, so a mismatch in one component still shows the
    // others.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual << " vs " << expected;
}
} // namespace

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves)
{
    Vector3 position(1, 2, 3);
    Quaternion rotation = Quaternion::Euler(30, 45, 60);
    Vector3 scale(2, 3, 4);
    Matrix4x4 matrix = Matrix4x4::TRS(position, rotation, scale);
    Vector3 point(0.5f, -1, 2);
    ExpectNear(matrix.MultiplyPoint3x4(point), position + rotation * Vector3::Scale(scale, point));
    ExpectNear(matrix.MultiplyVector(point), rotation * Vector3::Scale(scale, point));
    ExpectNear(matrix.MultiplyPoint(point), matrix.MultiplyPoint3x4(point));
    EXPECT_EQ(matrix.GetPosition(), position);
    // A rotation has determinant 1, which leaves the product of the scales: 2 · 3 · 4 = 24.
    EXPECT_NEAR(matrix.Determinant(), 24.0f, 1e-3f);
    ExpectNear((Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale))
                   .MultiplyPoint3x4(point),
               matrix.MultiplyPoint3x4(point));
}

TEST(Matrix4x4Test, InverseUndoesAndSingularGivesZero)
{
    Matrix4x4 matrix = Matrix4x4::TRS({4, -5, 6}, Quaternion::Euler(10, 200, -30), {0.5f, 2, 1});
    Vector3 point(7, 8, -9);
    ExpectNear(matrix.Inverse().MultiplyPoint3x4(matrix.MultiplyPoint3x4(point)), point);
    Matrix4x4 product = matrix * matrix.Inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4x4::Identity.m[i], 1e-5f) << "element " << i;
    // Flattening y makes the determinant exactly 0, the one case in which Inverse returns Zero.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero);
}

TEST(Matrix4x4Test, ProjectiveDivideAndLayout)
{
    Matrix4x4 matrix = Matrix4x4::Identity;
    matrix(3, 2) = 1; // w = z
    matrix(3, 3) = 0;
    // The point becomes (2, 4, 2) with w = z = 2, and dividing by w gives (1, 2, 1).
    ExpectNear(matrix.MultiplyPoint({2, 4, 2}), {1, 2, 1});
    Matrix4x4 moved = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(moved.m[12], 1.0f) << "stored column by column";
    // Entry (3, 1) of the transpose is (1, 3) of moved, the y offset.
    EXPECT_EQ(moved.Transpose()(3, 1), 2.0f);
}
