/*
 * Compares the writer's output with exact text, and reads it back through JsonReader where a round
 * trip matters. Tables drive the number and round-trip cases; single tests cover escapes,
 * indentation and a custom policy. JsonValue equality ignores a number's text and the sign of
 * zero, so the text comparisons catch what the value comparisons cannot.
 */
#include "engine/core/JsonWriter.h"
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct NumberCase
{
    const char* name;
    double value;
    const char* text;
};

const NumberCase NumberCases[] = {
    {"Integer", 42.0, "42"},
    {"NegativeZero", -0.0, "-0"},
    {"ShortestTenth", 0.1, "0.1"},
    {"SumKeepsItsTail", 0.1 + 0.2, "0.30000000000000004"},
    {"Third", 1.0 / 3.0, "0.3333333333333333"},
    {"Large", 1e21, "1e+21"},
    {"Tiny", 5e-324, "5e-324"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {"Infinity", std::numeric_limits<double>::infinity(), "Infinity"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "-Infinity"},
};

class JsonDefaultNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonDefaultNumbers, WriteShortestRoundTripText)
{
    std::string text = JsonWriter::Write(JsonValue(GetParam().value));
    EXPECT_EQ(text, GetParam().text);
    JsonReadResult back = JsonReader::Read(text);
    ASSERT_TRUE(back.IsOk());
    // This works for the NaN row because JsonValue equality treats two NaNs as equal. It would not
    // notice a lost sign on -0, which the text check above does.
    EXPECT_EQ(back.value, JsonValue(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Json, JsonDefaultNumbers, testing::ValuesIn(NumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriterTest, DefaultEscapesAreStandard)
{
    // The explicit length of 17 counts the bytes of the literal and must change with it. The zero
    // byte is added as a string of its own. The slash, 0x7f and the two UTF-8 bytes are expected
    // back unescaped.
    std::string bytes = std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f\xC3\xA9\a", 17) + std::string(1, '\0');
    EXPECT_EQ(JsonWriter::Write(JsonValue(bytes)),
              "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\xC3\xA9\\u0007\\u0000\"");
}

TEST(JsonWriterTest, PrettyIndentsEachLevel)
{
    JsonValue root;
    root.Set("name", "Car");
    root.Set("empty", JsonValue::MakeArray());
    // Added last, so no later Set on root can move the member this reference points at.
    JsonValue& position = root.Set("position", JsonValue::MakeArray());
    position.Append(1);
    position.Append(JsonValue::MakeObject()).Set("y", true);

    EXPECT_EQ(JsonWriter::Write(root, {.pretty = true}), "{\n"
                                                         "  \"name\": \"Car\",\n"
                                                         "  \"empty\": [],\n"
                                                         "  \"position\": [\n"
                                                         "    1,\n"
                                                         "    {\n"
                                                         "      \"y\": true\n"
                                                         "    }\n"
                                                         "  ]\n"
                                                         "}");
    // Nine characters cover the brace, the newline, one space and the six of the quoted key.
    EXPECT_EQ(JsonWriter::Write(root, {.pretty = true, .indent = 1}).substr(0, 9), "{\n \"name\"");
}

// Writes numbers as their kept text and strings in capitals: both hooks must reach keys and values.
class ShoutingPolicy : public JsonWritePolicy
{
public:
    void WriteNumber(const JsonValue& number, std::string& out) const override { out += number.NumberText(); }
    void WriteString(std::string_view text, std::string& out) const override
    {
        // Angle brackets set the policy's strings apart from quotes the writer might add itself.
        out += '<';
        // toupper is defined only for unsigned char values and EOF, hence the cast before the
        // call.
        for (char c : text)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out += '>';
    }
};

TEST(JsonWriterTest, PolicyDecidesNumberAndStringText)
{
    // Both numbers differ from their shortest form, 1.5 and 20, so the default number rule would
    // fail the comparison below.
    JsonReadResult read = JsonReader::Read(R"({"speed":[1.50,2E+01],"tag":"car"})");
    ASSERT_TRUE(read.IsOk());
    ShoutingPolicy policy;

    EXPECT_EQ(JsonWriter::Write(read.value, {.policy = &policy}), "{<SPEED>:[1.50,2E+01],<TAG>:<CAR>}");
}

// The cases cover nested records, the bare number words, empty values, raw UTF-8 beside escapes
// with a surrogate pair, and empty keys around nested empty arrays.
const char* const RoundTripTexts[] = {
    R"({"objects":[{"name":"Lamp","tag":"Untagged","layer":0,"active":true,"position":[1.25,-3,1e-7]}]})",
    R"([NaN,Infinity,-Infinity,null,"",[],{}])",
    "\"\\u0000\\a\\v\\u001b\xE4\xB8\xAD\\ud83d\\ude00\"",
    R"({"":{"":[[],[[]]]}})",
};

class JsonRoundTrip : public testing::TestWithParam<const char*>
{
};

TEST_P(JsonRoundTrip, CompactAndPrettyReadBackEqual)
{
    JsonReadResult first = JsonReader::Read(GetParam());
    // The streamed part runs only when the assertion fails, so error is not dereferenced after a
    // successful read.
    ASSERT_TRUE(first.IsOk()) << first.error->ToString();
    for (bool pretty : {false, true})
    {
        std::string text = JsonWriter::Write(first.value, {.pretty = pretty});
        JsonReadResult second = JsonReader::Read(text);
        ASSERT_TRUE(second.IsOk()) << text;
        EXPECT_EQ(second.value, first.value) << text;
        // A second write must give identical text, which also shows differences that value
        // equality lets through.
        EXPECT_EQ(JsonWriter::Write(second.value, {.pretty = pretty}), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Json, JsonRoundTrip, testing::ValuesIn(RoundTripTexts));
