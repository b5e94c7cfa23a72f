/*
 * Pins down how Quaternion turns vectors and reads back as angles, in degrees and on a left-handed
 * frame. Two tables of cases drive the Euler and LookRotation tests, where each row becomes a test
 * of its own, and plain tests cover products, inverses, interpolation and axis-angle form. Most
 * checks apply a rotation to a known vector or read its angles back, so a swapped order or a
 * flipped sign shows up as a wrong direction.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Compares axis by axis, so the tolerance bounds each component and not the distance. The default
// is looser than Vector3's own ==, which wants a distance below 1e-5.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}
} // namespace

// Angles are in degrees: x is pitch, y is yaw and z is roll. The name ends up in the test's name,
// so it must be unique in the table and use only letters, digits and underscores.
struct EulerCase
{
    const char* name;
    Vector3 euler;    // set
    Vector3 probe;    // a direction to turn
    Vector3 turned;   // where the rotation takes it
    Vector3 readBack; // EulerAngles() of the rotation
};

// The order rows fail if the three turns are applied in any order but Z, X, Y; the sign rows fail on a
// right-handed convention; the read-back rows fail on angles left negative or unwrapped.
const EulerCase EulerCases[] = {
    {"PositivePitchLooksDown", {90, 0, 0}, Vector3::Forward, Vector3::Down, {90, 0, 0}},
    {"PositiveYawTurnsRight", {0, 90, 0}, Vector3::Forward, Vector3::Right, {0, 90, 0}},
    {"PositiveRollTurnsRightToUp", {0, 0, 90}, Vector3::Right, Vector3::Up, {0, 0, 90}},
    {"PitchBeforeYaw", {90, 90, 0}, Vector3::Forward, Vector3::Down, {90, 90, 0}},
    {"RollBeforeYaw", {0, 90, 90}, Vector3::Up, Vector3::Forward, {0, 90, 90}},
    {"RollBeforePitch", {90, 0, 90}, Vector3::Right, Vector3::Forward, {90, 270, 0}},
    {"ClimbReadsFullTurnMinusPitch", {-10, 0, 0}, Vector3::Forward, {0, 0.173648f, 0.984808f}, {350, 0, 0}},
    {"NegativeYawReadsPositive", {0, -90, 0}, Vector3::Forward, Vector3::Left, {0, 270, 0}},
    {"GeneralAnglesRoundTrip", {30, 45, 60}, Vector3::Forward, {0.612372f, -0.5f, 0.612372f}, {30, 45, 60}},
    {"OverTurnedAnglesWrap",
     {370, -30, 720},
     Vector3::Forward,
     {-0.492404f, -0.173648f, 0.852869f},
     {10, 330, 0}},
    {"StraightUpGivesYawAndRollToY", {-90, 30, 20}, Vector3::Forward, Vector3::Up, {270, 50, 0}},
};

class QuaternionEuler : public testing::TestWithParam<EulerCase>
{
};

TEST_P(QuaternionEuler, TurnsAndReadsBack)
{
    // At a pitch of 90 or 270 yaw and roll turn about the same line, so only their combination can
    // be read back, and it goes to y with z at 0. Looking down gives yaw minus roll, so {90, 0,
    // 90} reads {90, 270, 0}; looking up gives yaw plus roll, so {-90, 30, 20} reads {270, 50, 0}.
    const EulerCase& c = GetParam();
    Quaternion rotation = Quaternion::Euler(c.euler);
    ExpectNear(rotation * c.probe, c.turned);
    Vector3 angles = rotation.EulerAngles();
    ExpectNear(angles, c.readBack, 2e-3f);
    for (float angle : {angles.x, angles.y, angles.z})
    {
        // The near check above would let -0.001 pass for 0, so the half-open range is checked
        // exactly.
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    // Holds even for rows whose angles come back different from those set, such as {370, -30, 720}
    // read as {10, 330, 0}.
    EXPECT_TRUE(Quaternion::Euler(angles) == rotation) << "read-back angles give the same rotation";
}

INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEuler, testing::ValuesIn(EulerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rightmost factor acts first, so this product rolls by 60, then pitches by 30, then yaws by
// 45.
TEST(QuaternionTest, EulerMatchesTheProductOfItsThreeTurns)
{
    Quaternion product = Quaternion::AngleAxis(45, Vector3::Up) * Quaternion::AngleAxis(30, Vector3::Right) *
                         Quaternion::AngleAxis(60, Vector3::Forward);
    EXPECT_TRUE(Quaternion::Euler(30, 45, 60) == product);
}

struct LookCase
{
    const char* name;
    Vector3 forward;
    Vector3 up;
    Vector3 readBack;
};

// For {-1, 1, 0} the level part points left, a yaw of 270, and the climb of 45 degrees reads as
// 360 - 45 = 315. With up set to Right, the object's top leans right, a roll of -90 that reads
// 270. The up vector {0, 1, -3} loses its part along Forward and leaves {0, 1, 0}, hence no roll.
const LookCase LookCases[] = {
    {"Forward", Vector3::Forward, Vector3::Up, {0, 0, 0}},
    {"Right", {5, 0, 0}, Vector3::Up, {0, 90, 0}},
    {"Back", Vector3::Back, Vector3::Up, {0, 180, 0}},
    {"DownAtFortyFive", {0, -1, 1}, Vector3::Up, {45, 0, 0}},
    {"ClimbReadsFullTurnMinusPitch", {0, 0.173648f, 0.984808f}, Vector3::Up, {350, 0, 0}},
    {"UpAndLeft", {-1, 1, 0}, Vector3::Up, {315, 270, 0}},
    {"RolledByUp", Vector3::Forward, Vector3::Right, {0, 0, 270}},
    {"SlantedUpIsProjected", Vector3::Forward, {0, 1, -3}, {0, 0, 0}},
    {"AlongUpTurnsShortestWay", Vector3::Up, Vector3::Up, {270, 0, 0}},
    {"ZeroIsIdentity", Vector3::Zero, Vector3::Up, {0, 0, 0}},
};

class QuaternionLook : public testing::TestWithParam<LookCase>
{
};

TEST_P(QuaternionLook, LooksAlongForwardWithUpKeptUp)
{
    const LookCase& c = GetParam();
    Quaternion rotation = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(rotation.EulerAngles(), c.readBack, 2e-3f);
    // A zero forward has no direction to compare with. The others are normalised because rows such
    // as {5, 0, 0} are not of unit length.
    if (c.forward.Magnitude() > 0.0f)
        ExpectNear(rotation * Vector3::Forward, c.forward.Normalized());
    // The dot product with itself is the squared length, so this asks for a unit quaternion, for
    // the zero forward too.
    EXPECT_NEAR(Quaternion::Dot(rotation, rotation), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuaternionLook, testing::ValuesIn(LookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn)
{
    Vector3 from(1, 2, 3);
    Vector3 to(-2, 0.5f, 1);
    // A rotation keeps lengths and these two vectors differ in length, so only their directions
    // can match.
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    // Many rotations take one direction to another; only the shortest has an angle equal to the
    // one between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::FromToRotation(from, to)),
                Vector3::Angle(from, to), 1e-3f);
    // Opposite level directions turn about Up, so the result keeps a level object level.
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::Forward, Vector3::Back) == Quaternion::Euler(0, 180, 0));
    // Up cannot be the axis for this half turn, so another one has to serve. Which one is left
    // open: only the result is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up, Vector3::Down) * Vector3::Up, Vector3::Down);
}

TEST(QuaternionTest, InterpolationAndTurningTowards)
{
    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Identity, quarter, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Identity, quarter, 3.0f) == quarter) << "t is clamped";
    // Halfway between the ends a normalised straight blend and a slerp agree by symmetry; at other
    // values of t they would differ.
    EXPECT_TRUE(Quaternion::Lerp(Quaternion::Identity, quarter, 0.5f) == Quaternion::Euler(0, 45, 0));
    // −q is the same rotation: interpolation must still go the short way.
    Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // Going the long way would cover 270 degrees in the other direction, and its midpoint would be
    // a yaw of 225 instead of 45.
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Identity, negated, 0.5f) == Quaternion::Euler(0, 45, 0));
    // The last argument is a limit in degrees: 30 stops a third of the way, while 300 exceeds the
    // 90 available and ends exactly at the target.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity, quarter, 30) == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity, quarter, 300) == quarter);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(10, 0, 0), Quaternion::Euler(-20, 0, 0)), 30.0f, 1e-3f);
}

TEST(QuaternionTest, InverseUndoesAndProductAppliesRightFirst)
{
    Quaternion rotation = Quaternion::Euler(30, 45, 60);
    EXPECT_TRUE(Quaternion::Inverse(rotation) * rotation == Quaternion::Identity);
    Vector3 point(1, 2, 3);
    ExpectNear(Quaternion::Inverse(rotation) * (rotation * point), point);
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::Right, yaw * (pitch * Vector3::Right));
    // Pitch leaves Right alone and yaw then takes it to Back. Yaw first would give Back and then
    // pitch it to Up, so the order is visible.
    ExpectNear((yaw * pitch) * Vector3::Right, Vector3::Back);
}

TEST(QuaternionTest, AngleAxisRoundTripsAndIgnoresAZeroAxis)
{
    float angle = 0;
    Vector3 axis;
    // The axis of length 2 must come back as a unit vector with the angle unchanged.
    Quaternion::AngleAxis(70, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    ExpectNear(axis, Vector3::Back);
    EXPECT_TRUE(Quaternion::AngleAxis(70, Vector3::Zero) == Quaternion::Identity);
}
