/*
 * Checks the reader mainly through tables of cases: accepted texts, decoded strings and refused
 * texts, each run by a parameterized test. Accepted values are compared by writing them back as
 * compact text, so those cases depend on the writer as well. Refused texts must give the exact
 * line and column. Single tests at the end cover number text and deep nesting.
 */
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
std::string Compact(const JsonValue& value)
{
    return JsonWriter::Write(value);
}
} // namespace

// One row of text that must be read; the name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct AcceptedCase
{
    const char* name;
    std::string text;
    std::string compact; // the default writer's text of what was read
};

// The expected text shows the value and not the spelling: 1e3 comes back as 1000 and 2E-2 as 0.02.
// Duplicate members come back twice and in order, which fails if the reader starts overwriting
// them.
const AcceptedCase AcceptedCases[] = {
    {"Scalars", "[true,false,null,0,-0,12,-3.5,1e3,2E-2,0.5e+1]",
     "[true,false,null,0,-0,12,-3.5,1000,0.02,5]"},
    {"DialectWords", "[NaN, Infinity, -Infinity]", "[NaN,Infinity,-Infinity]"},
    {"SpacesEverywhere", " \t\r\n{ \"a\" : [ 1 , { } , [ ] ] }\n ", "{\"a\":[1,{},[]]}"},
    {"MemberOrderKept", "{\"z\":1,\"a\":2,\"m\":3}", "{\"z\":1,\"a\":2,\"m\":3}"},
    {"DuplicateMembersKept", "{\"a\":1,\"a\":2}", "{\"a\":1,\"a\":2}"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[1]", "[1]"},
    {"HugeExponentIsInfinite", "[1e999,-1e999,1e-999]", "[Infinity,-Infinity,0]"},
    {"BareTopLevelString", "\"x\"", "\"x\""},
};

class JsonAccepted : public testing::TestWithParam<AcceptedCase>
{
};

TEST_P(JsonAccepted, ReadsToTheExpectedValue)
{
    JsonReadResult result = JsonReader::Read(GetParam().text);
    // The error is dereferenced only if the assertion fails, which is when it holds something.
    ASSERT_TRUE(result.IsOk()) << result.error->ToString();
    EXPECT_EQ(Compact(result.value), GetParam().compact);
}

INSTANTIATE_TEST_SUITE_P(Json, JsonAccepted, testing::ValuesIn(AcceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StringCase
{
    const char* name;
    std::string text;
    // A std::string, because one case contains a zero byte; that row passes the length 4, or the
    // constructor would stop before the x.
    std::string bytes;
};

// Raw literals hand the backslashes to the reader, while ordinary ones place the bytes themselves
// in the text. The expected bytes before "A" are a separate literal because A is a hexadecimal
// digit and would be drawn into \xBD.
const StringCase StringCases[] = {
    {"StandardEscapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
    {"DialectEscapes", R"("\a\v\0x")", std::string("\a\v\0x", 4)},
    {"RawControlCharacters", "\"a\x01\t\nb\x1f\"", "a\x01\t\nb\x1f"},
    {"UnicodeEscapeUpperAndLower", R"("\u00e9\u00C9\u4E2d")", "\xC3\xA9\xC3\x89\xE4\xB8\xAD"},
    {"SurrogatePairJoined", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
    {"LoneHighSurrogate", R"("\ud83dx")", "\xEF\xBF\xBDx"},
    {"LoneLowSurrogate", R"("\ude00")", "\xEF\xBF\xBD"},
    {"HighSurrogateBeforeOtherEscape", R"("\ud83d\u0041")",
     "\xEF\xBF\xBD"
     "A"},
    {"TwoHighSurrogates", R"("\ud83d\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"RawUtf8Kept", "\"\xE4\xB8\xAD\xE6\x96\x87\"", "\xE4\xB8\xAD\xE6\x96\x87"},
};

class JsonStrings : public testing::TestWithParam<StringCase>
{
};

TEST_P(JsonStrings, DecodeToTheseBytes)
{
    JsonReadResult result = JsonReader::Read(GetParam().text);
    ASSERT_TRUE(result.IsOk()) << result.error->ToString();
    // Stops the test before GetString is asked of another kind of value.
    ASSERT_TRUE(result.value.IsString());
    EXPECT_EQ(result.value.GetString(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Json, JsonStrings, testing::ValuesIn(StringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text that must be refused, with the position where the parser gives up.
struct RefusedCase
{
    const char* name;
    std::string text;
    int line;
    int column;
    const char* message; // a fragment of the error's message
};

// Columns count bytes from 1 and mark the offending character, or the place just after the text
// when it ends too soon: "1." fails at column 3. "[1,]" fails at column 4 as a missing value, but
// {"a":1,} at column 8 as a missing member name.
const RefusedCase RefusedCases[] = {
    {"Empty", "", 1, 1, "empty"},
    {"OnlySpace", " \n ", 2, 2, "empty"},
    {"UnclosedObject", "{", 1, 2, "member name"},
    {"UnclosedArrayAfterItem", "[1,\n2", 2, 2, "end of text inside an array"},
    {"TrailingComma", "[1,]", 1, 4, "unexpected character ']'"},
    {"TrailingCommaInObject", "{\"a\":1,}", 1, 8, "member name"},
    {"MissingColon", "{\"a\" 1}", 1, 6, "':'"},
    {"UnquotedKey", "{a:1}", 1, 2, "member name"},
    {"SingleQuotes", "['a']", 1, 2, "unexpected character '''"},
    {"MissingComma", "[1 2]", 1, 4, "',' or ']'"},
    {"WrongCloser", "{\"a\":1]", 1, 7, "',' or '}'"},
    {"TextAfterValue", "{} x", 1, 4, "after the value"},
    {"LeadingZero", "[01]", 1, 3, "start with 0"},
    {"BareMinus", "-", 1, 2, "digit"},
    {"DotWithoutDigits", "1.", 1, 3, "after '.'"},
    {"ExponentWithoutDigits", "1e+", 1, 4, "exponent"},
    {"LowercaseWord", "nan", 1, 1, "unexpected character 'n'"},
    {"PlusInfinity", "+Infinity", 1, 1, "unexpected character '+'"},
    {"UnterminatedString", "\"abc", 1, 5, "unterminated"},
    {"UnknownEscape", "\"\\q\"", 1, 3, "'\\q'"},
    {"ShortUnicodeEscape", "\"\\u12\"", 1, 4, "four hexadecimal"},
    {"NonHexUnicodeEscape", "\"\\u12G4\"", 1, 4, "four hexadecimal"},
    {"ErrorOnThirdLine", "{\n  \"a\": 1,\n  \"b\": tru\n}", 3, 8, "unexpected character 't'"},
};

class JsonRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(JsonRefused, GivesAnErrorAtThePosition)
{
    JsonReadResult result = JsonReader::Read(GetParam().text);
    ASSERT_FALSE(result.IsOk());
    // Several of these texts fail after part of the value has been built, so this also covers the
    // reset to null.
    EXPECT_TRUE(result.value.IsNull());
    EXPECT_EQ(result.error->line, GetParam().line);
    EXPECT_EQ(result.error->column, GetParam().column);
    // Searches for a fragment, so the rest of a message may be reworded without breaking the case.
    EXPECT_NE(result.error->message.find(GetParam().message), std::string::npos) << result.error->message;
}

INSTANTIATE_TEST_SUITE_P(Json, JsonRefused, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, NumberKeepsItsTextBesideItsValue)
{
    JsonReadResult result = JsonReader::Read("[9007199254740993, 1.50, -0.0e0]");
    ASSERT_TRUE(result.IsOk());
    const auto& items = result.value.Items();
    // This is 2^53 + 1, which a double rounds to an even neighbour; only the kept text still has
    // the last digit.
    EXPECT_EQ(items[0].NumberText(), "9007199254740993"); // beyond a double's exact integers
    EXPECT_EQ(items[1].NumberText(), "1.50");
    EXPECT_DOUBLE_EQ(items[1].GetNumber(), 1.5);
    // Tests the sign bit because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(items[2].GetNumber()));
}

// Reading, writing, copying, comparing and destroying each have to cope with this depth; a version
// that recursed once per level could exhaust the call stack.
TEST(JsonReaderTest, HundredThousandDeepNestingReadsWritesAndFrees)
{
    constexpr int depth = 100000;
    std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    std::string objects;
    for (int i = 0; i < depth; ++i)
        objects += "{\"a\":";
    // The innermost object needs a value to be valid, whereas the innermost array may stay empty.
    objects += "1" + std::string(depth, '}');

    for (const std::string& text : {arrays, objects})
    {
        JsonReadResult result = JsonReader::Read(text);
        ASSERT_TRUE(result.IsOk()) << result.error->ToString();
        EXPECT_EQ(JsonWriter::Write(result.value), text);
        JsonValue copy = result.value;
        EXPECT_EQ(copy, result.value);
        // Pretty output is only checked for being produced, not for its layout.
        EXPECT_FALSE(JsonWriter::Write(result.value, {.pretty = true}).empty());
    }
}

TEST(JsonReaderTest, NestingBeyondTheLimitIsRefusedNotExhausted)
{
    // No bracket is closed, so the depth check has to act before the end of the text is noticed.
    std::string text(JsonReader::MaxDepth + 1, '[');
    JsonReadResult result = JsonReader::Read(text);
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.error->message.find("nesting deeper"), std::string::npos);
    // MaxDepth brackets are opened and the next one is refused at its own column.
    EXPECT_EQ(result.error->column, JsonReader::MaxDepth + 1);
}
