/*
 * Pins down how BaseProfile reads, converts, replaces and stores values, down to the exact text
 * under each key. Tests plant raw texts in the live store, call BaseProfile, then look at the
 * returned value, the stored text, the captured log or the copy on disk. A table of single-value
 * reads covers conversions and defaults, and the separate tests cover reads without a default,
 * arrays and clearing. Planted texts stay in memory until something saves the store, which lets a
 * test tell a read that stored its default from one that left the store alone.
 */
#include "game/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/Loadout.h"
#include "game/quests/Achievement.h"
#include "game/quests/SuicideAchievment.h"
#include "game/vehicles/VehicleList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The content goes in as raw JSON, so a string must bring its own quotes: Tagged("\"Move\"",
// "System.String"). Results are compared as exact text, so the order of the members and the
// missing spaces matter.
std::string Tagged(const std::string& content, const std::string& type)
{
    return "{\"$content\":" + content + ",\"$type\":\"" + type + "\"}";
}

std::string IntText(int value)
{
    return Tagged(std::to_string(value), "System.Int32");
}

// A record keeps its fields beside $type, with no $content around them. This is the stored form of
// SaveLoadAchievmentStruct{true, 1, 2}.
const std::string AchievementText = "{\"isDone\":true,\"achiveCounter\":1,\"achiveTarget\":2,\"$type\":"
                                    "\"Achievement+SaveLoadAchievmentStruct\"}";
} // namespace

class BaseProfileTest : public testing::Test
{
protected:
    // Goes around StoreValue, so a test can plant malformed or mismatched text that BaseProfile
    // itself would not write.
    void PlantValue(const std::string& key, const std::string& text)
    {
        store.Live().SetString(BaseProfile::FullKey(key), text);
    }
    std::string Stored(const std::string& key) { return store.Live().GetString(BaseProfile::FullKey(key)); }

    TestProfileStore store{"profile"};
};

// One read of a single key. The result is compared as a string, so reads of different types fit in
// one table.
struct ProfileReadCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    const char* key;
    const char* planted; // the text under the key before the read; null for none
    std::function<std::string()> read;
    std::string result;
    // Equal to planted when the value converts, since a successful read does not rewrite the text;
    // otherwise the tagged default.
    std::string storedAfter;
};

// Each row picks a default that differs from the expected conversion, or plants something that
// must fail to convert. For example, 3000000000 is above the int maximum of 2147483647, so the
// default 9 is returned and stored, while 2.5 read as an int gives 2 and its text stays a double.
const ProfileReadCase ProfileReadCases[] = {
    {"FreshSoundVolumeStoresItsDefaultAsDouble", "SoundVolume", nullptr,
     [] { return std::to_string(BaseProfile::SoundVolume()); }, std::to_string(1.0f),
     Tagged("1.0", "System.Double")},
    {"SoundVolumeNarrowsTheStoredDouble", "SoundVolume",
     "{\"$content\":0.699999988079071,\"$type\":\"System.Double\"}",
     [] { return std::string(BaseProfile::SoundVolume() == 0.7f ? "0.7f" : "other"); }, "0.7f",
     Tagged("0.699999988079071", "System.Double")},
    {"StringThatIsNoNumberGivesTheDefault", "Key", "{\"$content\":\"abc\",\"$type\":\"System.String\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 4)); }, "4", IntText(4)},
    {"StringThatSpellsANumberConverts", "Key", "{\"$content\":\" 12\",\"$type\":\"System.String\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 4)); }, "12",
     Tagged("\" 12\"", "System.String")},
    {"NullGivesAndStoresTheDefault", "Key", "null",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 7)); }, "7", IntText(7)},
    {"MalformedTextGivesTheDefault", "Key", "{\"$content\":5,",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 7)); }, "7", IntText(7)},
    {"UntaggedNumberReadsAsAnyNumber", "Key", "5",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 7)); }, "5", "5"},
    {"IntWidensToLong", "Key", "{\"$content\":5,\"$type\":\"System.Int32\"}",
     [] { return std::to_string(BaseProfile::ResolveValue<std::int64_t>("Key", 0)); }, "5", IntText(5)},
    {"LongOutOfRangeForIntGivesTheDefault", "Key", "{\"$content\":3000000000,\"$type\":\"System.Int64\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 9)); }, "9", IntText(9)},
    {"DoubleOutOfRangeForFloatGivesTheDefault", "Key", "{\"$content\":1E+300,\"$type\":\"System.Double\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 2.5f)); }, std::to_string(2.5f),
     Tagged("2.5", "System.Single")},
    {"FractionRoundsHalfToEven", "Key", "{\"$content\":2.5,\"$type\":\"System.Double\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 0)); }, "2", Tagged("2.5", "System.Double")},
    {"NaNIsNoInt", "Key", "{\"$content\":NaN,\"$type\":\"System.Double\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 3)); }, "3", IntText(3)},
    {"EnumOfAnotherTypeGivesTheDefault", "Key",
     "{\"$content\":\"Taxi\",\"$type\":\"Game.Vehicle.VehicleList\"}",
     [] {
         // Taxi belongs to another enumeration and does not convert, so the default Falling, whose
         // number is 2, is returned and stored by name.
         return std::to_string(
             static_cast<int>(BaseProfile::ResolveValue("Key", SuicideAchievment::DethType::Falling)));
     },
     "2", Tagged("\"Falling\"", "SuicideAchievment+DethType")},
    {"EnumReadsAsItsNumber", "Key", "{\"$content\":\"Taxi\",\"$type\":\"Game.Vehicle.VehicleList\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", 0)); }, "23",
     Tagged("\"Taxi\"", "Game.Vehicle.VehicleList")},
    {"UnknownTypeGivesTheDefault", "Key", "{\"$content\":1,\"$type\":\"System.IO.File\"}",
     [] { return std::to_string(BaseProfile::ResolveValue("Key", true)); }, "1",
     Tagged("true", "System.Boolean")},
    {"NullRecordGivesTheDefault", "Key", "null",
     [] {
         // A null never reaches the record conversion: ResolveValue goes straight to the default,
         // stores it and returns it, so achiveTarget is 2.
         return std::to_string(
             BaseProfile::ResolveValue("Key", Achievement::SaveLoadAchievmentStruct{true, 1, 2})
                 .achiveTarget);
     },
     "2", AchievementText},
};

class BaseProfileRead : public BaseProfileTest, public testing::WithParamInterface<ProfileReadCase>
{
};

TEST_P(BaseProfileRead, GivesTheValueOrStoresTheDefault)
{
    const ProfileReadCase& row = GetParam();
    // A null pointer leaves the key absent, which is a different case from planting the text
    // "null".
    if (row.planted)
        PlantValue(row.key, row.planted);

    EXPECT_EQ(row.read(), row.result);

    EXPECT_EQ(Stored(row.key), row.storedAfter);
    // Planted texts never reached the disk; a stored default does at once.
    bool replaced = !row.planted || row.storedAfter != row.planted;
    // A replacement is recognised by a changed text, so a row whose default has the same text as
    // its planted value would wrongly expect nothing on disk. IntWidensToLong keeps its text, so
    // the disk still gives an empty string.
    EXPECT_EQ(store.OnDisk()->GetString(BaseProfile::FullKey(row.key)), replaced ? row.storedAfter : "");
}

INSTANTIATE_TEST_SUITE_P(Edges, BaseProfileRead, testing::ValuesIn(ProfileReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first read logs the record and stores 0 over it, which is why there is one error in all.
// ClearArray then finds a length of 0 and does nothing, and the append writes 5 over the planted 7
// at index 0 and sets the length to 1.
TEST_F(BaseProfileTest, ARecordUnderAnArraysLengthIsLoggedAndReadAsNoArray)
{
    PlantValue("BoughtItemsKeysLength", AchievementText);
    PlantValue("BoughtItemsKeys0", IntText(7));
    LogCapture log;

    EXPECT_FALSE(BaseProfile::ResolveArray<int>("BoughtItemsKeys"));
    BaseProfile::ClearArray("BoughtItemsKeys");
    BaseProfile::StoreLastElementOfArray(5, "BoughtItemsKeys");

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{5}));
}

// ResolveValue throws before it reaches the line that stores the default, so the record survives a
// read of the wrong type and can still be read as its own.
TEST_F(BaseProfileTest, StoredRecordOfAnotherKindRaisesAndIsKept)
{
    PlantValue("Key", AchievementText);

    EXPECT_THROW(BaseProfile::ResolveValue("Key", Loadout()), BaseProfile::StoredKindError);
    EXPECT_THROW(BaseProfile::ResolveValue("Key", 0), BaseProfile::StoredKindError);
    EXPECT_EQ(Stored("Key"), AchievementText);
    EXPECT_EQ(BaseProfile::ResolveValue("Key", Achievement::SaveLoadAchievmentStruct{}).achiveCounter, 1);
}

// A missing key is logged for any type, but only a number, bool or enumeration also throws,
// because a string or record can be answered with nothing.
TEST_F(BaseProfileTest, ReadWithoutDefaultLogsWhatIsMissingAndRaisesOnlyForValueKinds)
{
    LogCapture log;
    PlantValue("Null", "null");
    PlantValue("Word", Tagged("\"abc\"", "System.String"));

    EXPECT_FALSE(BaseProfile::ResolveValueWitoutDefault<Loadout>("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BaseProfile: Error loading value with key = v1_3_Missing"));
    // Cleared so that the count below covers the null read alone.
    log.Clear();
    EXPECT_FALSE(BaseProfile::ResolveValueWitoutDefault<std::string>("Null"));
    EXPECT_EQ(log.Entries().size(), 0u) << "a stored null is no loading error";
    EXPECT_THROW(BaseProfile::ResolveValueWitoutDefault<int>("Missing"), BaseProfile::StoredKindError);
    // The word is readable but spells no int, so this throw comes from the failed conversion and
    // not from a missing value.
    EXPECT_THROW(BaseProfile::ResolveValueWitoutDefault<int>("Word"), BaseProfile::StoredKindError);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::string>("Word"), "abc");
    EXPECT_FALSE(BaseProfile::HasKey("Missing")) << "a read without default stores nothing";
}

// Missing, null and malformed texts all end in NullValueStoredExeption. Readable text that spells
// no number is a StoredKindError instead, and an int is widened to a double.
TEST_F(BaseProfileTest, GetValueRaisesForNothingReadable)
{
    PlantValue("Null", "null");
    PlantValue("Broken", "{");
    PlantValue("Word", Tagged("\"abc\"", "System.String"));
    PlantValue("Whole", IntText(8));

    EXPECT_THROW(BaseProfile::GetValue<int>("Missing"), BaseProfile::NullValueStoredExeption);
    EXPECT_THROW(BaseProfile::GetValue<Loadout>("Null"), BaseProfile::NullValueStoredExeption);
    EXPECT_THROW(BaseProfile::GetValue<float>("Broken"), BaseProfile::NullValueStoredExeption);
    EXPECT_THROW(BaseProfile::GetValue<int>("Word"), BaseProfile::StoredKindError);
    EXPECT_EQ(BaseProfile::GetValue<double>("Whole"), 8.0);
}

// The defaults passed to these reads differ from the stored values, so a read that fell back to
// its default would fail.
TEST_F(BaseProfileTest, ValuesRoundTripWithTheirStoredTexts)
{
    OrderedMap<std::int32_t, std::int32_t> sales;
    sales.Set(1, 20);
    BaseProfile::StoreValue(sales, "CurrentSales");
    BaseProfile::StoreValue(VehicleList::Ball, "Vehicle");
    BaseProfile::StoreValue(std::string("\xC3\xA9"), "Name");
    BaseProfile::SetMusicVolume(0.7f);

    EXPECT_EQ(*BaseProfile::ResolveValue("CurrentSales", OrderedMap<std::int32_t, std::int32_t>()).Find(1),
              20);
    EXPECT_EQ(BaseProfile::ResolveValue("Vehicle", VehicleList::None), VehicleList::Ball);
    EXPECT_EQ(Stored("Name"), Tagged("\"\\u00e9\"", "System.String"));
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Name", ""), "\xC3\xA9");
    // The music volume is stored as a Single, unlike the sound volume, which is stored as a
    // Double.
    EXPECT_EQ(Stored("MusicVolume"), Tagged("0.7", "System.Single"));
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.7f);
}

TEST_F(BaseProfileTest, ArrayKeysAreNameLengthAndIndex)
{
    BaseProfile::StoreArray(std::vector<std::string>{"Move", "Jump"}, "CompletedTrainingsArray");

    // The keys are spelled out in full instead of built with FullKey, so a changed prefix or
    // suffix, which would cut the game off from existing saves, fails here.
    for (const char* key : {"v1_3_CompletedTrainingsArrayLength", "v1_3_CompletedTrainingsArray0",
                            "v1_3_CompletedTrainingsArray1"})
        EXPECT_TRUE(store.OnDisk()->HasKey(key)) << key;
    EXPECT_EQ(store.Live().GetString("v1_3_CompletedTrainingsArrayLength"), IntText(2));
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"),
              (std::vector<std::string>{"Move", "Jump"}));
}

// A length of 0 gives no array whether it was stored or just filled in by the read, so callers
// cannot tell an empty array from one never written.
TEST_F(BaseProfileTest, AbsentAndEmptyArraysReadAsNoArray)
{
    EXPECT_FALSE(BaseProfile::ResolveArray<int>("Never"));
    EXPECT_EQ(Stored("NeverLength"), IntText(0)) << "the read stores the missing length";

    BaseProfile::StoreArray(std::vector<int>{}, "Empty");
    EXPECT_EQ(Stored("EmptyLength"), IntText(0));
    EXPECT_FALSE(BaseProfile::HasKey("Empty0"));
    EXPECT_FALSE(BaseProfile::ResolveArray<int>("Empty"));

    // A negative length passes the check for 0 and the loop never runs, so the result is present
    // but empty.
    PlantValue("NegativeLength", IntText(-2));
    std::optional<std::vector<int>> negative = BaseProfile::ResolveArray<int>("Negative");
    ASSERT_TRUE(negative);
    EXPECT_TRUE(negative->empty());
}

// With length 3 and no element 1, the gap becomes 0 and the later element keeps its index, which
// matters where two arrays are matched by position.
TEST_F(BaseProfileTest, TornArrayReadsEveryElementAndLogsTheMissingOne)
{
    LogCapture log;
    PlantValue("BoughtItemsKeysLength", IntText(3));
    PlantValue("BoughtItemsKeys0", IntText(11));
    PlantValue("BoughtItemsKeys2", IntText(33));

    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{11, 0, 33}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "v1_3_BoughtItemsKeys1"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Falling is read normally. Exploded gives no DethType and the record is of another kind, so both
// become None and each logs one error.
TEST_F(BaseProfileTest, UnreadableElementsReadAsTheirTypesDefault)
{
    LogCapture log;
    PlantValue("DeathsLength", IntText(3));
    PlantValue("Deaths0", Tagged("\"Falling\"", "SuicideAchievment+DethType"));
    PlantValue("Deaths1", Tagged("\"Exploded\"", "SuicideAchievment+DethType"));
    PlantValue("Deaths2", AchievementText);

    using Death = SuicideAchievment::DethType;
    EXPECT_EQ(BaseProfile::ResolveArray<Death>("Deaths"),
              (std::vector<Death>{Death::Falling, Death::None, Death::None}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The planted length is far above MaxArrayLength, 1048576. The read returns nothing, and the
// append returns before it writes an element or a length, so the stored number is left as it was.
TEST_F(BaseProfileTest, CorruptLengthIsRefusedWithoutTouchingTheArray)
{
    LogCapture log;
    PlantValue("HugeLength", IntText(2000000000));

    EXPECT_FALSE(BaseProfile::ResolveArray<int>("Huge"));
    BaseProfile::StoreLastElementOfArray(5, "Huge");

    EXPECT_TRUE(log.Contains(LogLevel::Error, "v1_3_Huge"));
    EXPECT_EQ(Stored("HugeLength"), IntText(2000000000));
    EXPECT_FALSE(BaseProfile::HasKey("Huge2000000000"));
}

TEST_F(BaseProfileTest, AppendingGrowsTheArrayOnDisk)
{
    // No length exists yet, so it is taken as 0: the element goes to index 0 and the length
    // becomes 1.
    BaseProfile::StoreLastElementOfArray(std::string("Move"), "CompletedTrainingsArray");
    EXPECT_EQ(Stored("CompletedTrainingsArrayLength"), IntText(1));
    EXPECT_EQ(Stored("CompletedTrainingsArray0"), Tagged("\"Move\"", "System.String"));

    BaseProfile::StoreLastElementOfArray(std::string("Jump"), "CompletedTrainingsArray");

    // Reading after a restart shows that both appends had been saved, not just held in memory.
    store.Restart();
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"),
              (std::vector<std::string>{"Move", "Jump"}));
}

// The append raises -3 to 0 before using it as an index, so 8 is stored as element 0 and the
// length becomes 1.
TEST_F(BaseProfileTest, AppendingToANegativeLengthStartsAtIndexZero)
{
    PlantValue("KeysLength", IntText(-3));

    BaseProfile::StoreLastElementOfArray(8, "Keys");

    EXPECT_FALSE(BaseProfile::HasKey("Keys-3"));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Keys"), (std::vector<int>{8}));
}

// StoreArray does not delete old elements. After the second write the length is 1, so the elements
// at 1 and 2 stay in the store but are not read; a later append would overwrite the one at 1.
TEST_F(BaseProfileTest, ShorterArrayHidesTheOlderTail)
{
    BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "Keys");
    BaseProfile::StoreArray(std::vector<int>{9}, "Keys");

    EXPECT_EQ(BaseProfile::ResolveArray<int>("Keys"), (std::vector<int>{9}));
    EXPECT_TRUE(BaseProfile::HasKey("Keys2"));
}

// The elements of Keys go and its length is saved as 0. Other shows the early exit: its length is
// already 0, so a leftover element is not looked for.
TEST_F(BaseProfileTest, ClearingAnArrayDeletesItsElementsAndKeepsAZeroLength)
{
    BaseProfile::StoreArray(std::vector<int>{4, 5}, "Keys");
    PlantValue("Other0", IntText(1));
    PlantValue("OtherLength", IntText(0));

    BaseProfile::ClearArray("Keys");
    BaseProfile::ClearArray("Other");

    EXPECT_FALSE(BaseProfile::HasKey("Keys0"));
    EXPECT_FALSE(BaseProfile::HasKey("Keys1"));
    EXPECT_EQ(store.OnDisk()->GetString("v1_3_KeysLength"), IntText(0));
    EXPECT_TRUE(BaseProfile::HasKey("Other0")) << "a length of 0 means there is nothing to clear";
}

// One key is written without the prefix and one with it, and both must go. The live store is
// checked because ClearProfile does not save by itself.
TEST_F(BaseProfileTest, ClearProfileDeletesRawKeysToo)
{
    store.Live().SetString("lang", "en");
    BaseProfile::StoreValue(1, "QualityLevel");

    BaseProfile::ClearProfile();

    EXPECT_FALSE(store.Live().HasKey("lang"));
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
}
