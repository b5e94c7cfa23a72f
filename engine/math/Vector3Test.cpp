/*
 * Pins the conventions other code can rely on in Vector3: the left-handed frame, the length
 * threshold for normalizing, tolerant equality, degrees for angles, and clamping. Two vectors
 * inside EXPECT_EQ are compared by the approximate operator==, so those checks tolerate a distance
 * below 1e-5, while checks on single floats with EXPECT_EQ are exact. The tests share no state and
 * can run in any order.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector3Test, CrossFollowsTheLeftHandedFrame)
{
    EXPECT_EQ(Vector3::Cross(Vector3(2.0f, 3.0f, 5.0f), Vector3::Up), Vector3(-5.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    EXPECT_EQ(Vector3::Cross(Vector3::Forward, Vector3::Up), Vector3::Left);
}

TEST(Vector3Test, NormalizedIsZeroAtOrBelowTheThreshold)
{
    // Checked on the float x: as whole vectors, an unnormalized 1e-6 would already compare equal
    // to Zero.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized().x, 0.0f);
    // The threshold is on the length, not on each component: 1.04e-5 long here.
    EXPECT_FLOAT_EQ(Vector3(6e-6f, 6e-6f, 6e-6f).Normalized().Magnitude(), 1.0f);
    // The length is 5e-6 * sqrt(3), about 8.7e-6, so it falls below the threshold.
    EXPECT_EQ(Vector3(5e-6f, 5e-6f, 5e-6f).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3(2e-5f, 0.0f, 0.0f).Normalized().x, 1.0f);
    EXPECT_FLOAT_EQ(Vector3(3.0f, 0.0f, -4.0f).Normalized().z, -0.8f);
}

TEST(Vector3Test, EqualityIsWithinAHundredThousandth)
{
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.000009f));
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.000011f));
    EXPECT_TRUE(Vector3(0.1f, 0.2f, 0.0f) + Vector3(0.2f, 0.1f, 0.0f) == Vector3(0.3f, 0.3f, 0.0f));
    // No operator!= is declared; C++20 rewrites this as the negation of operator==.
    EXPECT_TRUE(Vector3::One != Vector3::Zero);
}

TEST(Vector3Test, AnglesAreInDegreesAndSignedAboutTheAxis)
{
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward, Vector3::Right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward, Vector3(0.0f, 0.0f, -3.0f)), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero, Vector3::Forward), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward, Vector3::Left, Vector3::Up), -90.0f);
}

TEST(Vector3Test, LerpClampsAndSlerpKeepsToTheArc)
{
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, Vector3(2.0f, 0.0f, 0.0f), 2.0f), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero, Vector3(2.0f, 0.0f, 0.0f), 2.0f),
              Vector3(4.0f, 0.0f, 0.0f));
    // Halfway from a unit forward to three units right: 45° round, two units long.
    Vector3 half = Vector3::Slerp(Vector3::Forward, Vector3(3.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_EQ(half, Vector3(std::sqrt(2.0f), 0.0f, std::sqrt(2.0f)));
    // Opposite directions have no unique arc; a level vector turns about Up and stays level.
    Vector3 turned = Vector3::Slerp(Vector3::Forward, Vector3::Back, 0.5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.Magnitude(), 1.0f, 1e-6f);
}

TEST(Vector3Test, MoveTowardsStopsOnTarget)
{
    Vector3 target(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero, target, 4.0f), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero, target, 40.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target) << "no division by a zero distance";
}

TEST(Vector3Test, ProjectionAndReflection)
{
    Vector3 v(3.0f, 4.0f, 5.0f);
    // The normal need not be of unit length: 4 * 2 = 8, divided by the squared length 4, gives 2,
    // and 2 * (0, 2, 0) removes exactly the height of 4.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero), v);
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.5f, -1.0f)), Vector3(6.0f, 2.0f, -5.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f));
}

TEST(Vector3Test, SmoothDampStepsEachAxisLikeTheScalar)
{
    // The axes start in different states: x at rest far from the target, y closing in at speed 3,
    // z already there and still.
    Vector3 velocity(0.0f, 3.0f, 0.0f);
    Vector3 result = Vector3::SmoothDamp(Vector3(0.0f, 9.9f, 10.0f), Vector3(10.0f, 10.0f, 10.0f), velocity,
                                         0.3f, Mathf::Infinity, 0.02f);
    // These are exact float comparisons, so even a reordering of the arithmetic that changes the
    // last bit shows up here.
    EXPECT_EQ(result.x, 0.0795717239f);
    EXPECT_EQ(result.y, 9.95331478f);
    EXPECT_EQ(result.z, 10.0f);
    EXPECT_EQ(velocity.x, 7.78072786f);
    EXPECT_EQ(velocity.y, 2.3536706f);
    EXPECT_EQ(velocity.z, 0.0f);
}
