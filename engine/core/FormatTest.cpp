/*
 * Checks number, flag and date formatting with tables of finished texts, and the enumeration
 * lookups and refused patterns with tests of their own. Each table row calls the formatter while
 * the table is being initialised, and the one parameterised test then only compares the stored
 * text with the expected one. A new case therefore needs just a row in the fitting table.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

struct TextCase
{
    // Becomes part of the test's name, so within a table it must be unique and made of letters and
    // digits, as googletest demands.
    const char* name;
    // Owns its characters, because the formatters return temporaries.
    std::string text;
    const char* expected;
};

// Names the tests after their rows; without it googletest would number them and a failure would
// not say which rule broke.
std::string CaseName(const testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// Empty because the rows carry all the data; the suites below share it and differ only in their
// tables.
class FormatGolden : public testing::TestWithParam<TextCase>
{
};

TEST_P(FormatGolden, WritesTheExpectedText)
{
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// Rows that catch printing every binary digit, the wrong exponent thresholds, ties to even instead of away
// from zero, and a signed zero.
const TextCase FloatTextCases[] = {
    {"ProductReadsAsWritten", FloatToText(0.3f * 100.0f), "30"},
    {"SumReadsAsWritten", FloatToText(0.1f + 0.2f), "0.3"},
    {"One", FloatToText(1.0f), "1"},
    {"Third", FloatToText(1.0f / 3.0f), "0.3333333"},
    {"Negative", FloatToText(-2.5f), "-2.5"},
    {"NegativeZeroHasNoSign", FloatToText(-0.0f), "0"},
    {"SevenDigitsStayPlain", FloatToText(9999999.0f), "9999999"},
    {"EightDigitsTakeExponent", FloatToText(123456789.0f), "1.234568E+08"},
    {"TenMillion", FloatToText(1e7f), "1E+07"},
    {"TenThousandthStaysPlain", FloatToText(0.0001f), "0.0001"},
    {"HundredThousandthTakesExponent", FloatToText(0.00001f), "1E-05"},
    {"SmallWithFraction", FloatToText(1.5e-6f), "1.5E-06"},
    {"TieRoundsAwayFromZero", FloatToText(1234566.5f), "1234567"},
    {"Largest", FloatToText(std::numeric_limits<float>::max()), "3.402823E+38"},
    {"SmallestDenormal", FloatToText(std::numeric_limits<float>::denorm_min()), "1.401298E-45"},
    {"NaN", FloatToText(std::numeric_limits<float>::quiet_NaN()), "NaN"},
    {"Infinity", FloatToText(std::numeric_limits<float>::infinity()), "Infinity"},
    {"MinusInfinity", FloatToText(-std::numeric_limits<float>::infinity()), "-Infinity"},
    {"DoubleFifteenDigits", FormatGeneral(0.1 + 0.2, 15), "0.3"},
    {"DoubleSeventeenDigits", FormatGeneral(0.1 + 0.2, 17), "0.30000000000000004"},
    {"DoubleExponent", FormatGeneral(1e20, 15), "1E+20"},
};

INSTANTIATE_TEST_SUITE_P(FloatToText, FormatGolden, testing::ValuesIn(FloatTextCases), CaseName);

// These rows cover the minimum width, dropped zeros, the sign and the carry. The minus stands
// outside the width, so -7 with "00" is "-07", and -0.4 without decimals loses it because the
// digits round to zero.
const TextCase PictureCases[] = {
    {"FixedHalfAwayFromZero", FormatFixed(2.5f, 0), "3"},
    {"FixedHalf", FormatFixed(0.5f, 0), "1"},
    {"FixedProduct", FormatFixed(0.3f * 100.0f, 0), "30"},
    {"FixedNegativeRoundingToZero", FormatFixed(-0.4f, 0), "0"},
    {"FixedNegative", FormatFixed(-0.6f, 0), "-1"},
    {"FixedCarries", FormatFixed(99.5f, 0), "100"},
    // 1.005f is 1.00499999…; rounded to its 7 digits first it is a tie, which goes up.
    {"FixedRoundsSevenDigitsFirst", FormatFixed(1.005f, 2), "1.01"},
    {"FixedPadsDecimals", FormatFixed(3.0f, 2), "3.00"},
    {"ThreeDecimals", FormatNumber(3.14159f, "0.000"), "3.142"},
    {"ThreeDecimalsPadded", FormatNumber(2.0f, "0.000"), "2.000"},
    {"ThreeDecimalsTie", FormatNumber(1.0005f, "0.000"), "1.001"},
    {"ThreeDecimalsTinyNegative", FormatNumber(-0.0001f, "0.000"), "0.000"},
    {"ThreeDecimalsNegative", FormatNumber(-12.3456f, "0.000"), "-12.346"},
    {"TwoDigits", FormatNumber(7, "00"), "07"},
    {"TwoDigitsWider", FormatNumber(123, "00"), "123"},
    {"TwoDigitsNegative", FormatNumber(-7, "00"), "-07"},
    {"HashZeroIsEmpty", FormatNumber(0, "#"), ""},
    {"HashNumber", FormatNumber(1500, "#"), "1500"},
    {"HashFloatRoundingToZero", FormatNumber(0.4f, "#"), ""},
    {"OptionalDecimals", FormatNumber(2.5f, "#.##"), "2.5"},
    {"OptionalDecimalsNoInteger", FormatNumber(0.5f, "#.##"), ".5"},
    {"OptionalDecimalsWhole", FormatNumber(4.0f, "0.#"), "4"},
    {"True", BoolToText(true), "True"},
    {"False", BoolToText(false), "False"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, FormatGolden, testing::ValuesIn(PictureCases), CaseName);

// Hour 14 tells the 24-hour form from the 12-hour "02", the single-digit fields show the padding,
// and 45 milliseconds need a leading zero in "045".
const DateTime Afternoon{2026, 3, 5, 14, 7, 9, 45};
// Hour 0 is the case where a plain remainder by 12 would write "00" instead of "12".
const DateTime JustAfterMidnight{2026, 1, 1, 0, 5, 6};

const TextCase DateCases[] = {
    {"SnapshotName", FormatDateTime(Afternoon, "yyyy-MM-dd_HH-mm-ss"), "2026-03-05_14-07-09"},
    {"ScreenshotTwelveHour", FormatDateTime(Afternoon, "yyMMdd-hhmmss"), "260305-020709"},
    {"MidnightIsTwelve", FormatDateTime(JustAfterMidnight, "yyMMdd-hhmmss"), "260101-120506"},
    {"NoonIsTwelve", FormatDateTime(DateTime{2026, 1, 1, 12}, "hh"), "12"},
    {"Milliseconds", FormatDateTime(Afternoon, "HH:mm:ss.fff"), "14:07:09.045"},
    {"UnpaddedAndLiterals", FormatDateTime(Afternoon, "d/M/yyyy H"), "5/3/2026 14"},
};

INSTANTIATE_TEST_SUITE_P(Dates, FormatGolden, testing::ValuesIn(DateCases), CaseName);

TEST(FormatTest, UnsupportedPatternLogsAndFallsBack)
{
    // Set up before the call so that the error logged during it is captured.
    LogCapture capture;
    // The comma is neither '0' nor '#', so the pattern is refused and the general form is written.
    EXPECT_EQ(FormatNumber(1234.5f, "0,000"), "1234.5");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unsupported pattern '0,000'"));
}

// The values have gaps, so a lookup using the value as a row index would fail: Rain is 2 but
// stands in row 1.
enum class Weather
{
    Sunny = 0,
    Rain = 2,
    Fog = 5,
};

constexpr EnumName<Weather> WeatherNames[] = {
    {Weather::Sunny, "Sunny"},
    {Weather::Rain, "Rain"},
    {Weather::Fog, "Fog"},
};

TEST(FormatTest, EnumNamesBothWays)
{
    EXPECT_EQ(EnumToName(WeatherNames, Weather::Rain), "Rain");
    // 9 has no row, so its number comes back as text.
    EXPECT_EQ(EnumToName(WeatherNames, static_cast<Weather>(9)), "9");
    Weather weather = Weather::Sunny;
    EXPECT_TRUE(EnumFromName(WeatherNames, "Fog", weather));
    EXPECT_EQ(weather, Weather::Fog);
    EXPECT_FALSE(EnumFromName(WeatherNames, "fog", weather)) << "names are matched exactly";
    // Still Fog from the earlier success, which shows that a failed lookup leaves the output
    // alone.
    EXPECT_EQ(weather, Weather::Fog);
}
