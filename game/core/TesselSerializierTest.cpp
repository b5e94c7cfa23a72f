/*
 * Checks the exact text the serializer writes and what it accepts or refuses when reading. Tables
 * of named rows feed parameterized suites, whose bodies run a row and compare the outcome with its
 * expected text, its own checks or a fragment of the error. The write rows serve twice, once
 * against their golden text and once read back and written again. The shared-record tests register
 * two record types that refer to each other, and watch the records through weak handles to see
 * whether cycles are freed.
 */
#include "game/core/TesselSerializier.h"

#include "game/economy/Loadout.h"
#include "game/quests/Achievement.h"
#include "game/quests/SuicideAchievment.h"
#include "game/vehicles/VehicleList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
// Compared character for character after "$type", so a changed space or comma here fails the
// dictionary rows. Both names must stay above the tables that use them: the tables are filled
// during static initialisation, which follows the order of definition in the file.
const std::string IntIntDictionary =
    "Herocity.Collections.Dictionary`2[[System.Int32, herocity.core, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null],[System.Int32, herocity.core, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
// The key type decides the layout as well as the name: string keys become member names, while a
// map with int keys is written as a list of pairs unless it is empty.
const std::string StringBoolDictionary =
    "Herocity.Collections.Dictionary`2[[System.String, herocity.core, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null],[System.Boolean, herocity.core, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";

// The content goes in as raw JSON, so a string has to bring its own quotes, as in
// Wrapped("\"abc\"", "System.String"). No spaces are added, because the writer's text is compact.
std::string Wrapped(const std::string& content, const std::string& type)
{
    return "{\"$content\":" + content + ",\"$type\":\"" + type + "\"}";
}

// The text of a default Loadout: 23 skin keys at 0, no weapons, and slot lists of three, five and
// one zeros. The order of keys and members counts, as the whole text is compared.
std::string CreatedLoadoutText()
{
    std::string skin;
    // The comma goes in front of each key but the first, which is the only time skin is still
    // empty.
    for (const char* key : {"HeadID",         "FaceID",
                            "BodyID",         "ArmsID",
                            "ForearmsID",     "HandsID",
                            "UpperLegsID",    "LowerLegsID",
                            "FootsID",        "HatID",
                            "GlassID",        "MaskID",
                            "LeftBraceletID", "RightBraceletID",
                            "LeftHuckleID",   "RightHuckleID",
                            "LeftPalmID",     "RightPalmID",
                            "LeftToeID",      "RightToeID",
                            "ExternalBodyID", "ExternalForearmsID",
                            "ExternalFootsID"})
        skin += std::string(skin.empty() ? "" : ",") + "\"" + key + "\":0";
    // Only the outermost object has a "$type", as its last member; the nested ones have the type
    // their field declares and stay untagged. The 3, 5 and 1 zeros appear three times: in the
    // Conteiner objects, in the underscored lists and in the Superpowers map.
    return "{\"CurentTransformerID\":0,\"Weapons\":{},\"Skin\":{" + skin +
           "},\"ActiveSuperpowers\":{\"Conteiner\":[0,0,0]},\"PasiveSuperpowers\":{\"Conteiner\":[0,0,0,0,0]}"
           ","
           "\"UniqueSuperpowers\":{\"Conteiner\":[0]},\"_ActiveSuperpowers\":[0,0,0],"
           "\"_PassiveSuperpowers\":[0,0,0,0,0],\"_UniqueSuperpowers\":[0],"
           "\"Superpowers\":{\"Active\":[0,0,0],\"Passive\":[0,0,0,0,0],\"Unique\":[0]},\"$type\":\"Game."
           "Shop.Loadout\"}";
}
} // namespace

// The conversion is kept as a callable so that it runs inside the test and not while the table is
// built.
struct NumberCase
{
    // Becomes the end of the test's name, so gtest needs it unique within the table and made of
    // letters and digits.
    const char* name;
    std::function<std::string()> text;
    const char* expected;
};

const NumberCase NumberCases[] = {
    {"DoubleTailRoundedAway", [] { return TesselSerializier::DoubleText(0.1 + 0.2); }, "0.3"},
    {"DoubleThird", [] { return TesselSerializier::DoubleText(1.0 / 3.0); }, "0.333333333333333"},
    {"DoubleLastFixed", [] { return TesselSerializier::DoubleText(1e14); }, "100000000000000.0"},
    {"DoubleRoundsIntoExponent", [] { return TesselSerializier::DoubleText(999999999999999.9); }, "1E+15"},
    {"DoubleSmallestFixed", [] { return TesselSerializier::DoubleText(0.00001); }, "0.00001"},
    {"DoubleFirstSmallExponent", [] { return TesselSerializier::DoubleText(0.000001); }, "1E-06"},
    {"DoubleSmallWithFraction", [] { return TesselSerializier::DoubleText(1.5e-7); }, "1.5E-07"},
    {"DoubleThreeDigitExponent", [] { return TesselSerializier::DoubleText(1e-100); }, "1E-100"},
    {"DoubleTwoToThe53", [] { return TesselSerializier::DoubleText(9007199254740992.0); },
     "9.00719925474099E+15"},
    {"DoubleLargeKeepsExponent", [] { return TesselSerializier::DoubleText(1e20); }, "1E+20"},
    {"DoubleOne", [] { return TesselSerializier::DoubleText(1.0); }, "1.0"},
    {"DoubleNegative", [] { return TesselSerializier::DoubleText(-2.5); }, "-2.5"},
    {"DoubleNaN", [] { return TesselSerializier::DoubleText(std::numeric_limits<double>::quiet_NaN()); },
     "NaN"},
    {"DoubleMinusInfinity",
     [] { return TesselSerializier::DoubleText(-std::numeric_limits<double>::infinity()); }, "-Infinity"},
    {"FloatTenth", [] { return TesselSerializier::FloatText(0.1f); }, "0.1"},
    {"FloatThird", [] { return TesselSerializier::FloatText(1.0f / 3.0f); }, "0.3333333"},
    {"FloatLargeRounded", [] { return TesselSerializier::FloatText(123456789.0f); }, "123456800.0"},
    {"FloatTwoToThe24", [] { return TesselSerializier::FloatText(16777216.0f); }, "16777220.0"},
    {"FloatHighest", [] { return TesselSerializier::FloatText(std::numeric_limits<float>::max()); },
     "3.40282346638529E+38"},
    {"FloatLowest", [] { return TesselSerializier::FloatText(std::numeric_limits<float>::lowest()); },
     "-3.40282346638529E+38"},
    {"FloatSmall", [] { return TesselSerializier::FloatText(1e-7f); }, "1E-07"},
    {"FloatSmallestDenormal",
     [] { return TesselSerializier::FloatText(std::numeric_limits<float>::denorm_min()); }, "1.401298E-45"},
    {"FloatInfinity", [] { return TesselSerializier::FloatText(std::numeric_limits<float>::infinity()); },
     "Infinity"},
};

class SerialNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(SerialNumbers, FollowTheNumberRule)
{
    EXPECT_EQ(GetParam().text(), GetParam().expected);
}

// The second argument names each test after its row, giving for example
// Golden/SerialNumbers.FollowTheNumberRule/DoubleThird, so a failure points at the row and not at
// an index.
INSTANTIATE_TEST_SUITE_P(Golden, SerialNumbers, testing::ValuesIn(NumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The C++ type of the argument inside write picks the "$type", which is why the rows spell out
// std::int32_t, std::int64_t or a cast to double.
struct WriteCase
{
    const char* name;
    std::function<std::string()> write;
    std::string expected;
};

// 0.7f shows how that type matters: as a float it is rounded to 7 digits and gives 0.7, but
// widened to double it keeps 15 digits and gives 0.699999988079071. The VehicleList value 7 has no
// name, so its content is null while the enum type is still written.
const WriteCase WriteCases[] = {
    {"Int", [] { return TesselSerializier::JSONSerialize(std::int32_t{5}); }, Wrapped("5", "System.Int32")},
    {"NegativeInt", [] { return TesselSerializier::JSONSerialize(std::int32_t{-12}); },
     Wrapped("-12", "System.Int32")},
    {"Long", [] { return TesselSerializier::JSONSerialize(std::int64_t{42}); },
     Wrapped("42", "System.Int64")},
    {"Bool", [] { return TesselSerializier::JSONSerialize(true); }, Wrapped("true", "System.Boolean")},
    {"FloatOne", [] { return TesselSerializier::JSONSerialize(1.0f); }, Wrapped("1.0", "System.Single")},
    {"FloatSevenTenths", [] { return TesselSerializier::JSONSerialize(0.7f); },
     Wrapped("0.7", "System.Single")},
    {"DoubleOne", [] { return TesselSerializier::JSONSerialize(1.0); }, Wrapped("1.0", "System.Double")},
    {"FloatWidenedToDouble", [] { return TesselSerializier::JSONSerialize(static_cast<double>(0.7f)); },
     Wrapped("0.699999988079071", "System.Double")},
    {"DoubleLargeExponent", [] { return TesselSerializier::JSONSerialize(1e20); },
     Wrapped("1E+20", "System.Double")},
    {"String", [] { return TesselSerializier::JSONSerialize(std::string("abc")); },
     Wrapped("\"abc\"", "System.String")},
    {"Enum", [] { return TesselSerializier::JSONSerialize(VehicleList::Taxi); },
     Wrapped("\"Taxi\"", "Game.Vehicle.VehicleList")},
    {"NestedEnumType",
     [] { return TesselSerializier::JSONSerialize(SuicideAchievment::DethType::CarAccident); },
     Wrapped("\"CarAccident\"", "SuicideAchievment+DethType")},
    {"EnumWithoutName", [] { return TesselSerializier::JSONSerialize(static_cast<VehicleList>(7)); },
     Wrapped("null", "Game.Vehicle.VehicleList")},
    {"AchievementRecord",
     [] {
         // The values are isDone, achiveCounter and achiveTarget in that order. A record is
         // already a JSON object, so it takes "$type" as a member of its own and needs no
         // "$content" around it.
         return TesselSerializier::JSONSerialize(Achievement::SaveLoadAchievmentStruct{false, 3, 10});
     },
     "{\"isDone\":false,\"achiveCounter\":3,\"achiveTarget\":10,\"$type\":\"Achievement+"
     "SaveLoadAchievmentStruct\"}"},
    {"IntDictionaryAsPairs",
     [] {
         // With an entry, the int map becomes an array, which has no members to carry "$type" and
         // so goes under "$content". The empty map in the next row is written as an object and
         // carries the tag itself.
         OrderedMap<std::int32_t, std::int32_t> sales;
         sales.Set(1, 20);
         return TesselSerializier::JSONSerialize(sales);
     },
     Wrapped("[{\"Key\":1,\"Value\":20}]", IntIntDictionary)},
    {"EmptyIntDictionaryAsObject",
     [] { return TesselSerializier::JSONSerialize(OrderedMap<std::int32_t, std::int32_t>()); },
     "{\"$type\":\"" + IntIntDictionary + "\"}"},
    {"StringDictionaryAsObject",
     [] {
         // The key "abc" becomes a member name, so "$type" follows the entries within the same
         // object.
         OrderedMap<std::string, bool> quests;
         quests.Set("abc", true);
         return TesselSerializier::JSONSerialize(quests);
     },
     "{\"abc\":true,\"$type\":\"" + StringBoolDictionary + "\"}"},
    {"NullRecord", [] { return TesselSerializier::JSONSerialize(SerialValue()); }, "null"},
    {"GeneralArrayTagsEachElement",
     [] {
         // The elements are declared as general objects, so the runtime type of each differs from
         // the declared one and each gets its own wrapper. In an array declared as string or float
         // they would stand bare.
         SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
         std::vector<SerialValue> items;
         items.push_back(SerialTraits<std::string>::ToValue("Range"));
         items.push_back(SerialTraits<float>::ToValue(60.0f));
         return TesselSerializier::JSONSerialize(
             SerialValue::Array(registry.ArrayOf(registry.General()), std::move(items)));
     },
     "{\"$content\":[{\"$content\":\"Range\",\"$type\":\"System.String\"},{\"$content\":60.0,\"$type\":"
     "\"System."
     "Single\"}],\"$type\":\"System.Object[]\"}"},
    {"CreatedLoadout", [] { return TesselSerializier::JSONSerialize(Loadout()); }, CreatedLoadoutText()},
};

class SerialWriter : public testing::TestWithParam<WriteCase>
{
};

TEST_P(SerialWriter, WritesTheGoldenText)
{
    EXPECT_EQ(GetParam().write(), GetParam().expected);
}

// This one instantiation also runs the test defined below it, since gtest pairs tests with
// instantiations only after all of them are registered.
INSTANTIATE_TEST_SUITE_P(Golden, SerialWriter, testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares texts instead of values, so no type needs an equality operator. The text is read
// without an asked type, which means its "$type" entries alone must be enough to restore every
// value.
TEST_P(SerialWriter, GoldenTextReadsBackToTheSameText)
{
    std::string text = GetParam().write();
    // Matches the EnumWithoutName row, whose enum type does not survive reading, so a second write
    // could not give the wrapped text again. The test looks at the text, so any new row with null
    // content is skipped too.
    if (text.find("\"$content\":null") != std::string::npos)
        GTEST_SKIP() << "a value without a name reads back as null";
    EXPECT_EQ(TesselSerializier::JSONSerialize(TesselSerializier::JSONDeserialize(text)), text);
}

struct EscapeCase
{
    const char* name;
    // A std::string and not a literal pointer, because a row may hold a zero byte, at which a
    // conversion from a literal would stop. NamedControls therefore adds its zero with
    // std::string(1, '\0').
    std::string bytes;
    std::string escaped; // between the quotes
};

const EscapeCase EscapeCases[] = {
    {"LatinAboveAscii", "\xC3\xA9", "\\u00e9"},
    {"FirstAboveAscii", "\xC2\x80", "\\u0080"},
    {"Chinese", "\xE4\xB8\xAD", "\\u4e2d"},
    {"SurrogatePair", "\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
    {"NamedControls", std::string("\a\b\t\n\f\r", 6) + std::string(1, '\0'), "\\a\\b\\t\\n\\f\\r\\0"},
    {"OtherControlsRaw", "\x01\x0b\x1b\x7f", "\x01\x0b\x1b\x7f"},
    {"QuoteBackslashSlash", "\"\\/", "\\\"\\\\/"},
    {"InvalidUtf8",
     "a\xFF"
     "b\xC3",
     "a\\ufffdb\\ufffd"},
    {"OverlongUtf8", "\xC0\xAF", "\\ufffd\\ufffd"},
};

class SerialEscapes : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(SerialEscapes, FollowTheEscapeRule)
{
    std::string out;
    TesselSerializier::WriteString(GetParam().bytes, out);
    // WriteString adds the surrounding quotes itself, so they are put around the row's text here.
    EXPECT_EQ(out, "\"" + GetParam().escaped + "\"");
}

INSTANTIATE_TEST_SUITE_P(Golden, SerialEscapes, testing::ValuesIn(EscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TesselSerializierTest, EscapedStringsReadBackToTheirBytes)
{
    const std::string bytes =
        std::string("\a\b\t\n\f\r", 6) + std::string(1, '\0') + "\x01\x7f\"\\\xC3\xA9\xF0\x9F\x98\x80";
    // The reader returns an optional, and an empty one never equals a string, so a null result
    // fails here as well.
    EXPECT_EQ(TesselSerializier::JSONDeserialize<std::string>(TesselSerializier::JSONSerialize(bytes)),
              bytes);
}

// Each row reads a different C++ type, so the checks live in the row. They return void because the
// ASSERT macros, which leave a function with a plain return, need that.
struct ReadCase
{
    const char* name;
    std::string text;
    std::function<void(const std::string&)> check;
};

// Apart from null and the highest float, these are forms the writer does not produce: uppercase
// hex, an escaped slash, spaces, "$type" in front, a version marker, a bare number, and an int map
// in object form. The bare 5 works only because the template passes Int32 as the asked type.
const ReadCase ReadCases[] = {
    {"UppercaseHex", Wrapped("\"\\u00E9\\u4E2D\"", "System.String"),
     [](const std::string& text) {
         EXPECT_EQ(TesselSerializier::JSONDeserialize<std::string>(text), "\xC3\xA9\xE4\xB8\xAD");
     }},
    {"EscapedSlash", Wrapped("\"a\\/b\"", "System.String"),
     [](const std::string& text) {
         EXPECT_EQ(TesselSerializier::JSONDeserialize<std::string>(text), "a/b");
     }},
    {"Whitespace", " { \"$content\" : 5 ,\n\t\"$type\" : \"System.Int32\" } ",
     [](const std::string& text) { EXPECT_EQ(TesselSerializier::JSONDeserialize<std::int32_t>(text), 5); }},
    {"TypeFirstAndAnyMemberOrder",
     "{\"$type\":\"Achievement+SaveLoadAchievmentStruct\",\"achiveTarget\":10,\"isDone\":true}",
     [](const std::string& text) {
         // Members are matched by name and not by position: achiveTarget comes before isDone here,
         // and achiveCounter is absent.
         auto record = TesselSerializier::JSONDeserialize<Achievement::SaveLoadAchievmentStruct>(text);
         ASSERT_TRUE(record);
         EXPECT_TRUE(record->isDone);
         EXPECT_EQ(record->achiveCounter, 0); // missing members keep the default
         EXPECT_EQ(record->achiveTarget, 10);
     }},
    {"VersionMarkerIgnored", "{\"$version\":\"2\",\"$content\":42,\"$type\":\"System.Int64\"}",
     [](const std::string& text) { EXPECT_EQ(TesselSerializier::JSONDeserialize<std::int64_t>(text), 42); }},
    {"BareNumberAsAskedInt", "5",
     [](const std::string& text) { EXPECT_EQ(TesselSerializier::JSONDeserialize<std::int32_t>(text), 5); }},
    {"Null", "null",
     [](const std::string& text) {
         // Null shows in two ways: the typed read returns an empty optional, the general read a
         // SerialValue that is null.
         EXPECT_FALSE(TesselSerializier::JSONDeserialize<Loadout>(text));
         EXPECT_TRUE(TesselSerializier::JSONDeserialize(text).IsNull());
     }},
    {"HighestFloatReadsBackExactly", Wrapped("3.40282346638529E+38", "System.Single"),
     [](const std::string& text) {
         // These 15 digits are rounded up and lie slightly above the largest float, about
         // 3.4028234663852886E+38. The reader has to round them back to that float and not refuse
         // them as out of range.
         EXPECT_EQ(TesselSerializier::JSONDeserialize<float>(text), std::numeric_limits<float>::max());
     }},
    {"DictionaryInObjectFormWithIntKeys", "{\"3\":4,\"$type\":\"" + IntIntDictionary + "\"}",
     [](const std::string& text) {
         // The member name "3" has to be turned into the int key 3.
         auto sales = TesselSerializier::JSONDeserialize<OrderedMap<std::int32_t, std::int32_t>>(text);
         ASSERT_TRUE(sales);
         // Find returns a pointer that is null for an absent key, so this leaves the check before
         // the next line dereferences it.
         ASSERT_NE(sales->Find(3), nullptr);
         EXPECT_EQ(*sales->Find(3), 4);
     }},
};

class SerialReader : public testing::TestWithParam<ReadCase>
{
};

TEST_P(SerialReader, Accepts)
{
    GetParam().check(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Accepted, SerialReader, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char* name;
    std::string text;
    std::function<void(const std::string&)> read;
    const char* message; // a fragment of the error
};

// IntOutOfRange is one above the largest 32-bit value, 2147483647, and gives the same message as
// content of the wrong kind. The text 1e999 is too large even for a double. OtherTypeThanAsked
// shows that asking for a Loadout does not override a "$type" in the text, and
// EnumNumberWithoutMember that an enum is read by name, as it is written.
const RefusedCase RefusedCases[] = {
    {"Empty", "", [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "empty"},
    {"UnclosedObject", "{", [](const std::string& text) { TesselSerializier::JSONDeserialize(text); },
     "unreadable JSON"},
    {"UnknownType", Wrapped("1", "System.IO.File"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); },
     "unknown $type 'System.IO.File'"},
    {"ContentNotOfItsType", Wrapped("\"x\"", "System.Int32"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "is not a System.Int32"},
    {"DanglingReference", "{\"$ref\":\"3\"}",
     [](const std::string& text) { TesselSerializier::JSONDeserialize<Loadout>(text); }, "unknown $ref '3'"},
    {"FloatOutOfRange", Wrapped("1e999", "System.Single"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize<float>(text); }, "out of range"},
    {"IntOutOfRange", Wrapped("2147483648", "System.Int32"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "is not a System.Int32"},
    {"OtherTypeThanAsked", Wrapped("5", "System.Int32"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize<Loadout>(text); },
     "where a Game.Shop.Loadout"},
    {"UntaggedObjectAsGeneral", "{\"isDone\":true}",
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "without $type"},
    {"UnknownEnumMember", Wrapped("\"Rocket\"", "Game.Vehicle.VehicleList"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "no member"},
    {"EnumNumberWithoutMember", Wrapped("7", "Game.Vehicle.VehicleList"),
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); }, "needs a member name"},
    {"NullForPlainField", "{\"isDone\":null,\"$type\":\"Achievement+SaveLoadAchievmentStruct\"}",
     [](const std::string& text) { TesselSerializier::JSONDeserialize(text); },
     "null where a System.Boolean"},
};

class SerialRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(SerialRefused, RaisesAClearError)
{
    // A try block and not EXPECT_THROW, because the message is checked too. An exception of
    // another type is not caught here and fails the test in gtest.
    try
    {
        GetParam().read(GetParam().text);
        // FAIL records the failure and returns from the test, so the handler below does not run
        // for it.
        FAIL() << "no error raised";
    }
    catch (const TesselSerializier::Error& error)
    {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, SerialRefused, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TesselSerializierTest, LoadoutRoundTripsItsChangedFields)
{
    Loadout loadout;
    // The key made from slot 1 is looked up below as the literal "WeaponSlot1", which also pins
    // the key's spelling in stored text.
    loadout.Weapons.Set(Loadout::KeyFromWeaponSlot(1), 305);
    loadout.Skin.Set("HatID", 12);
    loadout.PasiveSuperpowers.Conteiner[4] = 77;

    auto back = TesselSerializier::JSONDeserialize<Loadout>(TesselSerializier::JSONSerialize(loadout));

    ASSERT_TRUE(back);
    EXPECT_EQ(*back->Weapons.Find("WeaponSlot1"), 305);
    EXPECT_EQ(*back->Skin.Find("HatID"), 12);
    // HatID was already among the default keys, so setting it replaced a value, and the count
    // stays at 23.
    EXPECT_EQ(back->Skin.Size(), 23u);
    // The reader fills a Loadout that already holds five zeros. The stored list must replace them;
    // appending would give ten entries.
    EXPECT_EQ(back->PasiveSuperpowers.Conteiner, (std::vector<std::int32_t>{0, 0, 0, 0, 77}));
    EXPECT_EQ(back->Superpowers.Find(AbilityType::Unique)->size(), 1u);
}

// Shows that reading, writing and destroying a value need no call stack per level; at this depth a
// recursive version of any of them would be likely to overflow it. The value is destroyed at the
// end of the test.
TEST(TesselSerializierTest, DeepGeneralArraysReadWriteAndFree)
{
    constexpr int depth = 100000;
    std::string text;
    // The wrappers are opened first and closed in the later loop. With a depth of 2 the text would
    // be {"$content":[{"$content":[1],"$type":"System.Object[]"}],"$type":"System.Object[]"}.
    for (int i = 0; i < depth; ++i)
        text += "{\"$content\":[";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += "],\"$type\":\"System.Object[]\"}";
    // A bare 1 inside a general array reads as a long, which is then tagged when written.
    std::string expected = text;
    // "[1]" occurs once, at the innermost level, because every other array opens with a nested
    // wrapper.
    expected.replace(expected.find("[1]"), 3, "[{\"$content\":1,\"$type\":\"System.Int64\"}]");

    SerialValue value = TesselSerializier::JSONDeserialize(text);

    EXPECT_EQ(TesselSerializier::JSONSerialize(value), expected);
}

// Points that link to each other both ways, like the road graph: a shared point record holding an
// array of shared link records, each pointing at a point.
class SharedRecordsTest : public testing::Test
{
protected:
    // Runs once before the suite's first test. The two types refer to each other, so both are
    // registered without fields first, and DefineFields then uses their addresses.
    static void SetUpTestSuite()
    {
        SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
        point =
            &registry.RegisterRecord("TestRoad.Point", SerialTypeRegistry::GameLibrary, true, {}, nullptr);
        link = &registry.RegisterRecord("TestRoad.Link", SerialTypeRegistry::GameLibrary, true, {}, nullptr);
        points = &registry.ArrayOf(*point);
        // The factory's count must match the fields listed: 2 for Name and Links, 1 for the link's
        // To. Their order fixes the indexes used by the helpers below, with Name at 0 and Links at
        // 1.
        registry.DefineFields(
            *point, {{"Name", &registry.Plain(PlainKind::String)}, {"Links", &registry.ArrayOf(*link)}},
            [] { return NewRecord(*point, 2); });
        registry.DefineFields(*link, {{"To", point}}, [] { return NewRecord(*link, 1); });
    }

    // Both the helpers and the factories given to the registry make their records here, so made
    // also sees the records the reader creates.
    static SerialValue NewRecord(const SerialType& type, std::size_t fields)
    {
        auto record = std::make_shared<SerialRecord>();
        record->type = &type;
        record->fields.resize(fields);
        // Has to come before the next line, which moves the handle away. The list holds weak
        // handles, so it keeps no record alive.
        made.push_back(record);
        return SerialValue::Record(std::move(record));
    }

    // Starts with an empty Links array for Link to append to. The returned handle keeps the record
    // alive once the local value is gone.
    static std::shared_ptr<SerialRecord> Point(const char* name)
    {
        SerialValue value = NewRecord(*point, 2);
        value.RecordHandle()->fields[0] = SerialTraits<std::string>::ToValue(name);
        value.RecordHandle()->fields[1] = SerialValue::Array(SerialTypeRegistry::Instance().ArrayOf(*link));
        return value.RecordHandle();
    }

    // Puts a link record of its own between the two points. The handles own what they point to, so
    // linking A to B and B to A makes a cycle that reference counting alone does not free.
    static void Link(const std::shared_ptr<SerialRecord>& from, const std::shared_ptr<SerialRecord>& to)
    {
        SerialValue value = NewRecord(*link, 1);
        value.RecordHandle()->fields[0] = SerialValue::Record(to);
        from->fields[1].Items().push_back(std::move(value));
    }

    // Follows Links[index] and then To. The index must be below the number of links, and the
    // result is valid only while the graph lives.
    static const SerialRecord& LinkTarget(const SerialRecord& from, std::size_t index)
    {
        return *from.fields[1].Items()[index].RecordHandle()->fields[0].RecordHandle();
    }

    static inline const SerialType* point = nullptr;
    static inline const SerialType* link = nullptr;
    static inline const SerialType* points = nullptr;
    static inline std::vector<std::weak_ptr<SerialRecord>> made; // every record the type table made
};

// Ids count every shared record in text order, the links too, though only records met again show
// theirs. A is 0, its link 1, B is 2, B's two links are 3 and 4, and C is 5.
const char* const RoadText = "{\"$content\":[{\"Name\":\"A\",\"Links\":[{\"To\":{\"Name\":\"B\",\"Links\":[{"
                             "\"To\":{\"$ref\":\"0\"}},{\"To\":"
                             "{\"Name\":\"C\",\"Links\":[{\"To\":{\"$ref\":\"2\"}}],\"$id\":\"5\"}}],\"$id\":"
                             "\"2\"}}],\"$id\":\"0\"},{\"$ref\":"
                             "\"2\"},{\"$ref\":\"5\"}],\"$type\":\"TestRoad.Point[]\"}";

TEST_F(SharedRecordsTest, SharedPointsGetIdsInTextOrderAndReferencesLater)
{
    auto a = Point("A");
    auto b = Point("B");
    auto c = Point("C");
    Link(a, b);
    Link(b, a);
    Link(b, c);
    Link(c, b);
    std::vector<SerialValue> items;
    for (const auto& p : {a, b, c})
        items.push_back(SerialValue::Record(p));

    // B is written whole inside A, and C inside B, so the second and third elements of the array
    // are mere references.
    EXPECT_EQ(TesselSerializier::JSONSerialize(SerialValue::Array(*points, std::move(items))), RoadText);

    for (const auto& p : {a, b, c})
        p->fields[1].Items().clear(); // this test's own graph: break its cycles by hand
}

TEST_F(SharedRecordsTest, ReadsBackAsThreeSharedObjectsAndFreesTheCycles)
{
    std::weak_ptr<SerialRecord> watched;
    {
        SerialValue road = TesselSerializier::JSONDeserialize(RoadText);
        ASSERT_EQ(road.Items().size(), 3u);
        const SerialRecord& a = *road.Items()[0].RecordHandle();
        const SerialRecord& b = *road.Items()[1].RecordHandle();
        const SerialRecord& c = *road.Items()[2].RecordHandle();
        // Compares addresses, not contents: a reference must give back the very same record and
        // not an equal copy.
        EXPECT_EQ(&LinkTarget(a, 0), &b);
        EXPECT_EQ(&LinkTarget(b, 0), &a);
        EXPECT_EQ(&LinkTarget(b, 1), &c);
        EXPECT_EQ(&LinkTarget(c, 0), &b);
        EXPECT_EQ(std::get<std::string>(c.fields[0].GetPlain()), "C");
        EXPECT_EQ(TesselSerializier::JSONSerialize(road), RoadText);
        watched = road.Items()[1].RecordHandle();
    }
    // The road went out of scope with the block above, and B lies on cycles with both A and C. It
    // can only be gone if destroying the read value also broke those cycles.
    EXPECT_TRUE(watched.expired()) << "a cycle of the read document leaked";
}

// With two records under one id, a later "$ref" to it could mean either, so the second one is
// refused.
TEST_F(SharedRecordsTest, RepeatedIdIsUnreadable)
{
    EXPECT_THROW(
        TesselSerializier::JSONDeserialize("{\"$content\":[{\"Name\":\"A\",\"$id\":\"1\"},{\"Name\":\"B\","
                                           "\"$id\":\"1\"}],\"$type\":\"TestRoad.Point[]\"}"),
        TesselSerializier::Error);
}

TEST_F(SharedRecordsTest, ARefusedReadFreesTheCyclesItHadMade)
{
    // The list is shared by the whole suite, so records of earlier tests would otherwise be
    // counted below.
    made.clear();
    // A and B refer to each other before the repeated id refuses the text.
    EXPECT_THROW(TesselSerializier::JSONDeserialize(
                     "{\"$content\":[{\"Name\":\"A\",\"Links\":[{\"To\":{\"Name\":\"B\",\"Links\":[{\"To\":{"
                     "\"$ref\":\"0\"}}],\"$id\":\"2\"}}],\"$id\":\"0\"},{\"Name\":\"C\",\"$id\":\"0\"}],"
                     "\"$type\":\"TestRoad.Point[]\"}"),
                 TesselSerializier::Error);

    // Without this the loop would also pass on an empty list, had the text been refused before A
    // and B were made.
    ASSERT_GE(made.size(), 2u);
    for (const std::weak_ptr<SerialRecord>& record : made)
        EXPECT_TRUE(record.expired()) << "a cycle of the refused text leaked";
}
