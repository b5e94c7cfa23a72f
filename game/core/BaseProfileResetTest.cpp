/*
 * Checks the reset of progress by comparing the whole store before and after it, key by key. The
 * fixture plants values through BaseProfile and directly into the live store, then keeps a
 * snapshot of the result. The test edits that snapshot into the state the reset should leave, runs
 * the reset once and compares the outcome with what is on disk. A key wrongly deleted therefore
 * fails the test just as one wrongly kept does.
 */
#include "game/core/BaseProfile.h"

#include "engine/core/Json.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/Loadout.h"
#include "game/economy/StatsList.h"
#include "game/weapons/WeaponNameList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

namespace
{
// The text StoreValue writes for an int, with the content ahead of the type: 0 gives
// {"$content":0,"$type":"System.Int32"}.
std::string IntText(int value)
{
    return "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}";
}

// Every key of a store with its value: a string's text, or the store's own form of another kind.
std::map<std::string, std::string> Contents(const KeyValueStore& store)
{
    std::map<std::string, std::string> contents;
    JsonReadResult read = JsonReader::Read(store.SerializedText());
    for (const JsonMember& entry : read.value.Find("entries")->Members())
    {
        const JsonValue* text = entry.value.Find("string");
        // Raw ints planted with SetInt have no string form, so their JSON is compared instead and
        // they still count in the comparison.
        contents[entry.key] = text ? text->GetString() : JsonWriter::Write(entry.value);
    }
    return contents;
}
} // namespace

// A store holding a key of every kind the game keeps: progress the reset takes, settings and
// raw keys it must leave, and values of other owners it never names.
class BaseProfileResetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KeyValueStore& live = store.Live();
        // The batch stays open until SetUp returns, so the planted state is saved before the test
        // body starts.
        StoreBatch batch(live); // planted in one save
        for (const auto& entry : std::span(StatsListNames))
            BaseProfile::StoreValue(3, entry.name);
        for (const auto& entry : std::span(WeaponNameListNames))
            BaseProfile::StoreValue(true, entry.name);
        BaseProfile::StoreValue(std::string("{}"), "QwestStatus");
        BaseProfile::StoreValue(2, "QwestArrow");
        BaseProfile::SetSkipTraining(true);
        BaseProfile::StoreArray(std::vector<std::string>{"Move", "Jump"}, "CompletedTrainingsArray");
        BaseProfile::StoreArray(std::vector<int>{101}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{205}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{3, 4}, "PlayerRelationsFactions");
        BaseProfile::StoreArray(std::vector<float>{-2.5f, 12.0f}, "PlayerRelationsValues");
        BaseProfile::StoreValue(Loadout(), "Loadout");
        BaseProfile::StoreValue(7, "PlayerChangerID");
        for (const char* info : {"Money", "Experience", "LvL", "VipLvL", "UpgradePoints",
                                 "TotalReceivedMoney", "TotalSpentMoney", "TotalTimeInGame"})
            BaseProfile::StoreValue(40, std::string(info) + "PlayerInfo");
        // The balance of 30 differs from the 120 gems received below, so the test can tell a
        // refilled balance from an untouched one.
        BaseProfile::StoreValue(30, "GemsPlayerInfo");
        BaseProfile::StoreValue(120, "AllReceivedGemsPlayerInfo");
        BaseProfile::SetSoundVolume(0.25f);
        BaseProfile::SetMusicVolume(0.5f);
        BaseProfile::StoreValue(2, "QualityLevel");
        BaseProfile::StoreValue(300.0f, "FarClipPlane");
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(false, "AutoAim");
        BaseProfile::StoreValue(std::string("[]"), "Collections");
        live.SetString("lang", "zh");
        live.SetString("VersionKey", "1.4");
        live.SetInt("Current_Level", 3);
        live.SetInt("UnlockLevel", 4);
        live.SetInt("budan2", 1);
        // Taken from the live store, because the batch is still open here and the disk does not
        // hold these values yet.
        before = Contents(live);
    }

    TestProfileStore store{"reset"};
    std::map<std::string, std::string> before;
};

TEST_F(BaseProfileResetTest, RemovesExactlyTheProgressKeys)
{
    std::map<std::string, std::string> expected = before;
    auto removeValue = [&](const std::string& key) {
        // A count of 1 proves the key was planted; a misspelt name, or one listed twice, would
        // erase nothing and fail here.
        EXPECT_EQ(expected.erase(BaseProfile::FullKey(key)), 1u) << key;
    };
    for (const auto& entry : std::span(StatsListNames))
        removeValue(entry.name);
    for (const auto& entry : std::span(WeaponNameListNames))
        removeValue(entry.name);
    // The totals of money and time are planted but missing from this list, so they must survive
    // the reset.
    for (const char* key :
         {"QwestStatus", "QwestArrow", "SkipTraining", "CompletedTrainingsArray0", "CompletedTrainingsArray1",
          "BoughtItemsKeys0", "GemsBoughtItemsKeys0", "PlayerRelationsFactions0", "PlayerRelationsFactions1",
          "PlayerRelationsValues0", "PlayerRelationsValues1", "Loadout", "PlayerChangerID", "MoneyPlayerInfo",
          "ExperiencePlayerInfo", "LvLPlayerInfo", "VipLvLPlayerInfo", "UpgradePointsPlayerInfo"})
        removeValue(key);
    // A cleared array keeps its length key with 0, so these entries are overwritten rather than
    // erased. BoughtItemsValues is in neither list, and its element and length are expected
    // unchanged.
    for (const char* array : {"CompletedTrainingsArray", "BoughtItemsKeys", "GemsBoughtItemsKeys",
                              "PlayerRelationsFactions", "PlayerRelationsValues"})
        expected[BaseProfile::FullKey(BaseProfile::LengthKey(array))] = IntText(0);
    // The balance goes from 30 to the 120 held under AllReceivedGemsPlayerInfo, which itself
    // stays.
    expected["v1_3_GemsPlayerInfo"] = IntText(120); // every gem ever received

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    EXPECT_EQ(Contents(*store.OnDisk()), expected) << "the reset reaches the disk whole";
}
