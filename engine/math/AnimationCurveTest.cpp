/*
 * Checks curve sampling against hand-worked values, one table row per test, then the factories,
 * step keys and key editing in a single test.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <string>

struct CurveCase
{
    const char* name;
    float time;
    float value;
};

// Keys (0, 0, out 0), (2, 4, in 4 / out 0), (3, 1); the Hermite values are worked by hand.
const CurveCase CurveCases[] = {
    {"BeforeFirstKeyHoldsFirst", -5, 0},
    {"OnFirstKey", 0, 0},
    {"MidFirstPiece", 1, 0.0f * 0.5f + 4.0f * 0.5f - 0.125f * 2.0f * 4.0f},
    {"OnInnerKey", 2, 4},
    {"MidSecondPieceFlatEnds", 2.5f, 2.5f},
    {"AfterLastKeyHoldsLast", 10, 1},
};

class AnimationCurveEvaluate : public testing::TestWithParam<CurveCase>
{
};

TEST_P(AnimationCurveEvaluate, FollowsHermitePiecesClampedOutside)
{
    // Sorting must put these at times 0, 2, 3. At time 1, t is 0.5 and span 2, so the sum is 0.5 *
    // 4 - 0.125 * 2 * 4 = 1.
    AnimationCurve curve({{3, 1, 0, 0}, {0, 0, 0, 0}, {2, 4, 4, 0}}); // out of order on purpose
    EXPECT_FLOAT_EQ(curve.Evaluate(GetParam().time), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationCurveEvaluate, testing::ValuesIn(CurveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurveTest, ShapesStepsAndKeys)
{
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5, so half a unit past the start adds 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat ends only h01 counts: 3 * 0.0625 - 2 * 0.015625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    AnimationCurve step({{0, 1, 0, Mathf::Infinity}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);

    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 1), 0);
    // Index 0 again: the earlier time goes in front of the key at 2.
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(2, 7), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.Length(), 2);
    curve.RemoveKey(5);
    EXPECT_EQ(curve.Length(), 2);
}
