/*
 * Pins down the numeric behaviour of the Mathf helpers. Angles, damping, float-to-int rounding and
 * integer division each have a table of cases that a parameterised test runs row by row, with the
 * row's name as the test's name. Plain tests cover sequences, constants and single edge cases.
 * Damping steps are compared bit for bit, while most other float results allow a few units in the
 * last place.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Shared by the suites' name generators. GoogleTest needs these names unique within a suite and
// made of letters, digits or underscores, so a new row's name must follow that.
std::string CaseName(const char* name)
{
    return name;
}
} // namespace

// One pair of angles checked through both functions, so a wrong difference shows apart from a
// wrong blend.
struct AngleCase
{
    const char* name;
    float a;
    float b;
    float t;
    float lerped; // LerpAngle(a, b, t)
    float delta;  // DeltaAngle(a, b)
};

// Each row catches one way of getting "the short way round" wrong: plain lerp through 180, wrapping into
// [0, 360) instead of keeping the start's side, a half turn flipping sign, or an unclamped t.
const AngleCase AngleCases[] = {
    {"AcrossZeroGoesBackward", 0.0f, 350.0f, 0.5f, -5.0f, -10.0f},
    {"FullStepStaysOnStartSide", 10.0f, 350.0f, 1.0f, -10.0f, -20.0f},
    {"AcrossZeroGoesForward", 350.0f, 10.0f, 0.5f, 360.0f, 20.0f},
    {"HalfTurnIsPositive", 0.0f, 180.0f, 0.5f, 90.0f, 180.0f},
    {"MinusHalfTurnIsPositiveToo", 0.0f, -180.0f, 0.5f, 90.0f, 180.0f},
    {"JustPastHalfTurnGoesBack", 0.0f, 190.0f, 0.5f, -85.0f, -170.0f},
    {"ManyTurnsAway", 0.0f, 750.0f, 0.5f, 15.0f, 30.0f},
    {"StartManyTurnsAway", 1080.0f, 1170.0f, 0.5f, 1125.0f, 90.0f},
    {"TClampedAboveOne", 0.0f, 90.0f, 2.0f, 90.0f, 90.0f},
    {"TClampedBelowZero", 0.0f, 90.0f, -1.0f, 0.0f, 90.0f},
};

class MathfAngle : public testing::TestWithParam<AngleCase>
{
};

TEST_P(MathfAngle, LerpAngleAndDeltaAngleTakeTheShortWay)
{
    const AngleCase& c = GetParam();
    // The expected values are deliberately unwrapped: from 350 to 10 at 0.5 the answer is 360, not
    // 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.lerped);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfAngle, testing::ValuesIn(AngleCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MathfTest, WrapAngleIsHalfOpenAtMinus180)
{
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(180.0f), 180.0f);
    // Repeat lifts -180 to 180, which is not above 180 and so stays. Both half turns therefore
    // read as the same positive angle.
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(-180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(-179.0f), -179.0f);
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(540.0f), 180.0f);
    // 350 is above 180, so a full turn comes off.
    EXPECT_FLOAT_EQ(Mathf::WrapAngle(350.0f), -10.0f);
    // -1e-7 + 360 is not representable in float and rounds to 360, which Repeat must turn into 0.
    EXPECT_EQ(Mathf::Repeat(-1e-7f, 360.0f), 0.0f) << "a hair below a full turn is the next turn's start";
}

TEST(MathfTest, MoveTowardsAngleStopsOnTargetTheShortWay)
{
    // The difference wraps to +20, so a step of 5 goes up to 355 rather than down toward 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The whole 20 degrees fit in the step, so the target comes back as it was passed, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    // The distance of 4 exceeds the step, so the value moves down by 1.5.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -3.0f, 1.5f), -0.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -3.0f, 10.0f), -3.0f);
}

// Inputs of one damping step, followed by the position and velocity it must produce.
struct SmoothDampCase
{
    const char* name;
    float current;
    float target;
    // Velocity going in; newVelocity is what the call must leave behind.
    float velocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
    float result;
    float newVelocity;
};

// Values worked step by step in single precision, so a reordered product or a double intermediate shows.
const SmoothDampCase SmoothDampCases[] = {
    {"FromRest", 0.0f, 10.0f, 0.0f, 0.3f, Mathf::Infinity, 0.02f, 0.0795717239f, 7.78072786f},
    {"SpeedLimited", 0.0f, 10.0f, 0.0f, 0.3f, 5.0f, 0.02f, 0.0119357109f, 1.16710913f},
    {"MovingAlready", 9.9f, 10.0f, 3.0f, 0.3f, Mathf::Infinity, 0.02f, 9.95331478f, 2.3536706f},
    {"Downward", 10.0f, 0.0f, -2.0f, 1.0f, Mathf::Infinity, 0.1f, 9.66357613f, -4.58610439f},
    {"ZeroTimeActsAsTenthOfMillisecond", 0.0f, 10.0f, 0.0f, 0.0f, Mathf::Infinity, 0.02f, 9.99973488f,
     5.29198456f},
    {"OvershootLandsAndStops", 9.99f, 10.0f, 50.0f, 0.3f, Mathf::Infinity, 0.02f, 10.0f, 0.0f},
    {"AtTargetStays", 10.0f, 10.0f, 0.0f, 0.3f, Mathf::Infinity, 0.02f, 10.0f, 0.0f},
};

class MathfSmoothDamp : public testing::TestWithParam<SmoothDampCase>
{
};

TEST_P(MathfSmoothDamp, MatchesTheCriticallyDampedStep)
{
    const SmoothDampCase& c = GetParam();
    // A copy, since SmoothDamp writes through the reference and the table row is const.
    float velocity = c.velocity;
    float result = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
    // Exact equality on purpose: a tolerance would hide a changed order of operations.
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(velocity, c.newVelocity);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfSmoothDamp, testing::ValuesIn(SmoothDampCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MathfTest, SmoothDampCarriesVelocityAcrossSteps)
{
    float value = 0.0f;
    float velocity = 0.0f;
    // Positions after one, two and three steps. The increments grow, about 0.080, 0.215 and 0.316,
    // because the motion is still speeding up from rest.
    const float expected[] = {0.0795717239f, 0.294724464f, 0.610415459f};
    for (float step : expected)
    {
        // Both value and velocity feed the next step; resetting velocity would repeat the slow
        // first step.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_EQ(value, step);
    }
    // Checked after the loop, so an error in any step's velocity would carry through to here.
    EXPECT_EQ(velocity, 17.8849201f);
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWayRound)
{
    float velocity = 0.0f;
    float result = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    // The same step as from 350 toward 370: a rise of about 0.159°, not a fall toward 10.
    float straightVelocity = 0.0f;
    // Needs its own zero velocity, as the first call has already changed the other one. Equality
    // shows that the angle version only shifts the target.
    EXPECT_EQ(result, Mathf::SmoothDamp(350.0f, 370.0f, straightVelocity, 0.3f, Mathf::Infinity, 0.02f));
    EXPECT_GT(result, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

// Holds the function under test as a pointer, so one table can cover all four conversions.
struct IntRoundingCase
{
    const char* name;
    int (*function)(float);
    float value;
    int expected;
};

// The halves 0.5, 1.5 and 2.5 go to 0, 2 and 2, which tells ties-to-even from rounding halves up.
// The value just above 2.5 is no tie and goes to 3. The last three rows cover NaN and values
// beyond the int range.
const IntRoundingCase IntRoundingCases[] = {
    {"TruncNegative", Mathf::TruncToInt, -2.7f, -2},
    {"TruncPositive", Mathf::TruncToInt, 2.7f, 2},
    {"FloorNegative", Mathf::FloorToInt, -2.2f, -3},
    {"CeilNegative", Mathf::CeilToInt, -2.7f, -2},
    {"CeilPositive", Mathf::CeilToInt, 2.1f, 3},
    {"RoundHalfDownToEvenZero", Mathf::RoundToInt, 0.5f, 0},
    {"RoundHalfUpToEvenTwo", Mathf::RoundToInt, 1.5f, 2},
    {"RoundHalfDownToEvenTwo", Mathf::RoundToInt, 2.5f, 2},
    {"RoundNegativeHalf", Mathf::RoundToInt, -2.5f, -2},
    {"RoundAboveHalf", Mathf::RoundToInt, 2.5000002f, 3},
    {"NaNReadsZero", Mathf::TruncToInt, std::numeric_limits<float>::quiet_NaN(), 0},
    {"HugeSticksAtMax", Mathf::FloorToInt, 1e20f, std::numeric_limits<int>::max()},
    {"MinusInfinitySticksAtMin", Mathf::RoundToInt, -Mathf::Infinity, std::numeric_limits<int>::min()},
};

class MathfIntRounding : public testing::TestWithParam<IntRoundingCase>
{
};

TEST_P(MathfIntRounding, RoundsTheNamedWay)
{
    EXPECT_EQ(GetParam().function(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfIntRounding, testing::ValuesIn(IntRoundingCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MathfTest, RoundHalfEvenAtOneDecimal)
{
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(0.25, 1), 0.2);
    // 7.5 is a tie between 7 and 8 and goes to the even 8; in the line above, 2.5 goes to 2.
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(0.75, 1), 0.8);
    // A health ratio taken in single precision lies just below 0.35, so it rounds down.
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(35.0f / 100.0f, 1), 0.3);
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(2.5), 2.0);
    // Ties are symmetric around zero: -2.5 goes to -2.
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(-0.25, 1), -0.2);
}

// One dividend and divisor with the results of all four helpers, so their differences can be read
// along a row.
struct DivisionCase
{
    const char* name;
    int dividend;
    int divisor;
    int floorDiv;
    int ceilDiv;
    int floorMod;
    int remainder;
};

// Sector cells: cell −1 must hold −10 … −1, which truncating division would put in cell 0.
const DivisionCase DivisionCases[] = {
    {"MinusOne", -1, 10, -1, 0, 9, -1},
    {"MinusTen", -10, 10, -1, -1, 0, 0},
    {"MinusEleven", -11, 10, -2, -1, 9, -1},
    {"Zero", 0, 10, 0, 0, 0, 0},
    {"Nine", 9, 10, 0, 1, 9, 9},
    {"Ten", 10, 10, 1, 1, 0, 0},
    {"NegativeDivisor", 7, -2, -4, -3, -1, 1},
    {"BothNegative", -7, -2, 3, 4, -1, -1},
    {"ZeroDivisorIsSafe", 5, 0, 0, 0, 0, 0},
};

class MathfDivision : public testing::TestWithParam<DivisionCase>
{
};

TEST_P(MathfDivision, QuotientAndRemainderRoundTheNamedWay)
{
    const DivisionCase& c = GetParam();
    // For -11 by 10 the exact quotient is -1.1: the floor is -2 with modulus 9, the ceiling -1,
    // and the truncating remainder -1. With a zero divisor all four return 0.
    EXPECT_EQ(Mathf::FloorDiv(c.dividend, c.divisor), c.floorDiv);
    EXPECT_EQ(Mathf::CeilDiv(c.dividend, c.divisor), c.ceilDiv);
    EXPECT_EQ(Mathf::FloorMod(c.dividend, c.divisor), c.floorMod);
    EXPECT_EQ(Mathf::Remainder(c.dividend, c.divisor), c.remainder);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfDivision, testing::ValuesIn(DivisionCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MathfTest, SaturatingAddsStickAtTheLimits)
{
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr std::int64_t longMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Mathf::AddSaturating(intMax, 1), intMax);
    EXPECT_EQ(Mathf::AddSaturating(intMin, -1), intMin);
    // Next to the limit but not past it, so the exact sum must come back.
    EXPECT_EQ(Mathf::AddSaturating(intMax, -1), intMax - 1);
    // Both arguments have to be 64-bit: a plain int 10 would make the call ambiguous between the
    // two overloads.
    EXPECT_EQ(Mathf::AddSaturating(longMax - 5, std::int64_t{10}), longMax);
    // The sum is far beyond int but fits in 64 bits, so it must not stick at a limit.
    EXPECT_EQ(Mathf::AddSaturating(std::int64_t{1} << 40, std::int64_t{1} << 40), std::int64_t{1} << 41);
}

TEST(MathfTest, ConstantsAndSmallHelpers)
{
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    // Fails if the build flushes denormals to zero, which would make comparisons with Epsilon
    // meaningless.
    EXPECT_GT(Mathf::Epsilon, 0.0f) << "built without flush-to-zero";
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it also counts as positive.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_TRUE(Mathf::IsNaN(std::sqrt(-1.0f)));
    EXPECT_FALSE(Mathf::IsNaN(Mathf::Infinity));
    // The argument is clamped to 1 before the arcsine, giving a quarter turn.
    EXPECT_FLOAT_EQ(Mathf::Asin(1.0000001f), Mathf::PI / 2.0f) << "a rounding slip past 1 is no NaN";
    EXPECT_FLOAT_EQ(Mathf::Acos(-1.0000001f), Mathf::PI);
    // t is clamped to 1 here and stops at 4; the unclamped form below runs on to 5.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    // One unit past the turning point at 2, so the value is on its way back down.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
}
