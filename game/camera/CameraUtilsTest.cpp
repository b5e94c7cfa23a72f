/*
 * Checks the camera helpers in three groups: angle and range math, blend curves, and text file
 * input and output. The direction and curve checks are table-driven: each row of a case array
 * becomes one named test, so a new case needs only a new row. The remaining tests stand alone and
 * share no state; the file test makes and removes its own file.
 */
#include "game/camera/CameraUtils.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace CameraUtils;

struct SphericalCase
{
    const char* name;
    Vector3 dir;
    float rotX;
    float rotZ;
};

// rotX turns from +Z towards +X and rotZ is the elevation. BackAndDown normalises to about (0,
// -0.707, -0.707): half a turn around gives PI, and 45 degrees below the horizon gives -PI / 4.
// Straight up has no horizontal part, so rotX is expected to be 0 there.
const SphericalCase SphericalCases[] = {
    {"Forward", {0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
    {"Right", {1.0f, 0.0f, 0.0f}, Mathf::PI / 2.0f, 0.0f},
    {"BackAndDown", Vector3(0.0f, -1.0f, -1.0f).Normalized(), Mathf::PI, -Mathf::PI / 4.0f},
    {"Up", {0.0f, 1.0f, 0.0f}, 0.0f, Mathf::PI / 2.0f},
};

class CameraUtilsSpherical : public testing::TestWithParam<SphericalCase>
{
};

TEST_P(CameraUtilsSpherical, AnglesAndBackGiveTheSameDirection)
{
    float rotX = 0.0f, rotZ = 0.0f;
    Math::ToSpherical(GetParam().dir, rotX, rotZ);
    EXPECT_NEAR(rotX, GetParam().rotX, 1e-5f);
    EXPECT_NEAR(rotZ, GetParam().rotZ, 1e-5f);
    // The way back starts from the computed angles, not the table's, so the pair of conversions is
    // tested as a round trip.
    Vector3 back;
    Math::ToCartesian(rotX, rotZ, back);
    EXPECT_NEAR(back.x, GetParam().dir.x, 1e-5f);
    EXPECT_NEAR(back.y, GetParam().dir.y, 1e-5f);
    EXPECT_NEAR(back.z, GetParam().dir.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Directions, CameraUtilsSpherical, testing::ValuesIn(SphericalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraUtilsTest, SmoothDampWithNoTimeLandsOnTheTargetWithoutOvershoot)
{
    float velocity = 0.0f;
    const float once = Math::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_LE(once, 10.0f);
    EXPECT_NEAR(once, 10.0f, 1e-3f);
    float again = 0.0f;
    float velocityAgain = 0.0f;
    // A fresh velocity gives both calls the same start, which is why exact equality can be asked
    // for.
    EXPECT_EQ(Math::SmoothDamp(0.0f, 10.0f, velocityAgain, 0.0001f, Mathf::Infinity, 0.02f), once)
        << "0 behaves as 0.0001";
    // The position restarts at 0 but the velocity is the one the first call left, so the ten steps
    // also cover a start with leftover speed.
    for (int i = 0; i < 10; ++i)
        again = Math::SmoothDamp(again, 10.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_LE(again, 10.0f);
}

struct WeightCase
{
    const char* name;
    float (*blend)(float, float, float);
    float t;
    float expected; // of a blend from 0 to 1
};

// The S3 rows run backwards: t = 0 gives b and t = 1 gives a. ExpSquare fixes the exponent at 2,
// so 0.5 becomes 0.25. The lambdas capture nothing, as they must to convert to the plain function
// pointer in WeightCase.
const WeightCase WeightCases[] = {
    {"S2Half", [](float a, float b, float t) { return Interpolation::LerpS2(a, b, t); }, 0.5f, 0.625f},
    {"S2Ends", [](float a, float b, float t) { return Interpolation::LerpS2(a, b, t); }, 1.0f, 1.0f},
    {"S3StartsAtB", [](float a, float b, float t) { return Interpolation::LerpS3(a, b, t); }, 0.0f, 1.0f},
    {"S3EndsAtA", [](float a, float b, float t) { return Interpolation::LerpS3(a, b, t); }, 1.0f, 0.0f},
    {"SHalf", [](float a, float b, float t) { return Interpolation::LerpS(a, b, t); }, 0.5f, 0.5f},
    {"ExpSquare", [](float a, float b, float t) { return Interpolation::LerpExpN(a, b, t, 2.0f); }, 0.5f,
     0.25f},
};

class CameraUtilsWeights : public testing::TestWithParam<WeightCase>
{
};

TEST_P(CameraUtilsWeights, BlendByTheirCurve)
{
    EXPECT_NEAR(GetParam().blend(0.0f, 1.0f, GetParam().t), GetParam().expected, 1e-6f);
    // The same weight must hold for other ends: S2Half expects 2 + 4 * 0.625 = 4.5.
    EXPECT_NEAR(GetParam().blend(2.0f, 6.0f, GetParam().t), 2.0f + 4.0f * GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Curves, CameraUtilsWeights, testing::ValuesIn(WeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraUtilsTest, RangesNormaliseAndAnEmptyRangeGivesOne)
{
    EXPECT_EQ(Math::NormalizeValueInRange(5.0f, 0.0f, 10.0f), 0.5f);
    EXPECT_EQ(Math::NormalizeValueInRange(15.0f, 0.0f, 10.0f), 1.0f);
    // With both ends at 2 the width is zero; the result is 1, not a division by zero.
    EXPECT_EQ(Math::NormalizeValueInRange(3.0f, 2.0f, 2.0f), 1.0f);
    // The weight 2 is held to 1 first, so the result stops at the upper end.
    EXPECT_EQ(Math::DeNormalizeValueInRange(2.0f, 0.0f, 10.0f), 10.0f);
    float angle = 4.0f;
    Math::ToPIRange(angle);
    // 4 lies above PI, so one full turn comes off: 4 - 6.2832 = -2.2832.
    EXPECT_NEAR(angle, 4.0f - 2.0f * Mathf::PI, 1e-6f);
}

TEST(CameraUtilsTest, AMissingFileIsNoneAndAnEmptyOneIsEmptyText)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("camera-utils-" + std::to_string(getpid()) + ".txt"))
            .string();
    EXPECT_FALSE(IO::ReadTextFile(path).has_value());
    ASSERT_TRUE(IO::WriteTextFile(path, ""));
    // An optional without a value never equals a string, so this also proves that the empty file
    // was read.
    EXPECT_EQ(IO::ReadTextFile(path), std::string());
    ASSERT_TRUE(IO::WriteTextFile(path, "{\"a\":1}"));
    EXPECT_EQ(IO::ReadTextFile(path), std::string("{\"a\":1}"));
    std::filesystem::remove(path);
}
