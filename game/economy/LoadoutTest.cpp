/*
 * Checks the loadout record by itself and through the profile that loads, saves and clears it. The
 * fixture pairs a headless runner with a test store, so a test can compare the record in memory
 * with the text on disk, edit the stored text, or act out a restart. The key parser runs as a
 * table of cases, and the key tables are tested without the fixture. Captured logs are part of the
 * expectations, since a first start, an old record and a bad key each have to report in their own
 * way.
 */
#include "game/economy/Loadout.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemAbility.h"
#include "game/economy/PlayerStoreProfile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

class LoadoutTest : public testing::Test
{
protected:
    // Reads the disk side of the store, so it shows what a save really wrote and is empty before
    // the first one.
    std::string Stored() { return store.OnDisk()->GetString(BaseProfile::FullKey("Loadout")); }

    HeadlessRunner runner; // first: it closes every shared service as it starts
    TestProfileStore store{"loadout"};
};

TEST_F(LoadoutTest, ASavedRecordReadsBackTheSame)
{
    PlayerStoreProfile::LoadLoadout();
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    loadout.Weapons.Set(Loadout::KeyFromWeaponSlot(0), 102);
    // Slot 12 directly after slot 0 shows that weapon keys may have gaps: the record holds two
    // entries, not thirteen.
    loadout.Weapons.Set(Loadout::KeyFromWeaponSlot(12), 105);
    loadout.Skin.Set("UpperLegsID", 301);
    loadout.PasiveSuperpowers.Conteiner[1] = 501;
    PlayerStoreProfile::SaveLoadout();
    std::string text = Stored();
    // Wipes the record in memory, so the values checked below can have come from the store alone.
    PlayerStoreProfile::CurrentLoadout = Loadout();

    PlayerStoreProfile::LoadLoadout();

    const Loadout& read = PlayerStoreProfile::CurrentLoadout;
    EXPECT_EQ(read.Weapons.Size(), 2u);
    EXPECT_EQ(*read.Weapons.Find("WeaponSlot12"), 105);
    EXPECT_EQ(*read.Skin.Find("UpperLegsID"), 301);
    EXPECT_EQ(read.Skin.Size(), 23u);
    EXPECT_EQ(read.PasiveSuperpowers.Conteiner, (std::vector<std::int32_t>{0, 501, 0, 0, 0}));
    EXPECT_NE(text.find(R"("$type":"Game.Shop.Loadout")"), std::string::npos) << text;
    // Pins the stored text as well as the values: a renamed field would still survive a round trip
    // but would no longer match records already saved.
    EXPECT_NE(text.find(R"("PasiveSuperpowers":{"Conteiner":[0,501,0,0,0]})"), std::string::npos) << text;
}

// One key with the slot it should give, and whether refusing it must log an error. The name
// becomes the suffix of the generated test.
struct SlotKeyCase
{
    const char* name;
    const char* key;
    int slot;
    bool logged;
};

// Each refused key fails for its own reason: no digits at all, a letter first, text after the 3, a
// sign, a number too large for int, or a key shorter than the prefix.
const SlotKeyCase SlotKeyCases[] = {
    {"SlotZero", "WeaponSlot0", 0, false},
    {"SlotTwelve", "WeaponSlot12", 12, false},
    {"NoIndex", "WeaponSlot", -1, true},
    {"Letters", "WeaponSlotA", -1, true},
    {"TrailingText", "WeaponSlot3x", -1, true},
    {"Negative", "WeaponSlot-2", -1, true},
    {"Overflow", "WeaponSlot99999999999", -1, true},
    {"Short", "Weap", -1, true},
};

class LoadoutSlotKey : public testing::TestWithParam<SlotKeyCase>
{
};

TEST_P(LoadoutSlotKey, ReadsTheDecimalTailOrRefuses)
{
    LogCapture log;

    EXPECT_EQ(Loadout::WeaponSlotFromKey(GetParam().key), GetParam().slot);
    // The count is exact, so an accepted key must stay silent and a refused one may not log twice.
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, LoadoutSlotKey, testing::ValuesIn(SlotKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadoutKeysTest, SlotKeysBothWaysAndTheWeaponKeyOfSlotZero)
{
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(0), "WeaponSlot0");
    ASSERT_EQ(Loadout::KeyFromSkinSlot().Size(), 23u);
    EXPECT_EQ(*Loadout::KeyFromSkinSlot().Find(SkinSlot::Thighs), "UpperLegsID");
    EXPECT_EQ(*Loadout::KeyFromSkinSlot().Find(SkinSlot::Shins), "LowerLegsID");
    // Finding each slot again through its key also proves that no two slots share a key; the later
    // one would have replaced the earlier in the reverse table.
    for (const auto& [slot, key] : Loadout::KeyFromSkinSlot())
        EXPECT_EQ(*Loadout::SkinSlotFromKey().Find(key), slot) << key;
    Loadout fresh;
    std::size_t i = 0;
    for (const auto& [key, id] : fresh.Skin)
        EXPECT_EQ(key, Loadout::KeyFromSkinSlot().At(i++).second)
            << "a new record holds the keys in table order";
}

TEST_F(LoadoutTest, AbilitySlotsCountAndBothWritersFillTheirOwnCopies)
{
    Loadout loadout;
    // 3 active, 5 passive and 1 unique slot.
    EXPECT_EQ(loadout.GetNumberOfElements(), 9);
    GameObject& holder = runner.GetScene().CreateGameObject("Abilities");
    GameItemAbility& fly = holder.AddComponent<GameItemAbility>();
    fly.ID = 500;
    GameItemAbility& rope = holder.AddComponent<GameItemAbility>();
    rope.ID = 502;

    loadout.WriteAbilities(std::map<int, Ref<GameItemAbility>>{{0, &fly}, {3, &rope}, {8, &fly}});
    EXPECT_EQ(loadout.ActiveSuperpowers.Conteiner, (std::vector<std::int32_t>{500, 0, 0}));
    EXPECT_EQ(loadout.PasiveSuperpowers.Conteiner, (std::vector<std::int32_t>{502, 0, 0, 0, 0}))
        << "slot 3 is the first passive slot";
    EXPECT_EQ(loadout.UniqueSuperpowers.Conteiner, std::vector<std::int32_t>{500})
        << "slot 8 is the unique one";

    // Four abilities for nine slots: three fill the active copy, the fourth starts the passive
    // one, and the rest become 0.
    loadout.WriteAbilities(std::vector<Ref<GameItemAbility>>{&rope, &fly, &rope, &fly});
    EXPECT_EQ(loadout._ActiveSuperpowers, (std::vector<std::int32_t>{502, 500, 502}));
    EXPECT_EQ(loadout._PassiveSuperpowers, (std::vector<std::int32_t>{500, 0, 0, 0, 0}));
    EXPECT_EQ(loadout.ActiveSuperpowers.Conteiner, (std::vector<std::int32_t>{500, 0, 0})) << "untouched";

    loadout.Weapons.Set("WeaponSlot0", 102);
    std::vector<int> all = loadout.AllValues();
    // 23 skin keys plus the one weapon set above.
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all.back(), 102) << "the skin values first, then the weapons";
}

TEST_F(LoadoutTest, FirstStartWarnsOnceAndWearsNothing)
{
    LogCapture log;

    PlayerStoreProfile::LoadLoadout();

    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cant find saved loadout. Creating new one."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a first start is no load error";
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.Empty());
    for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout.Skin)
        EXPECT_EQ(id, 0) << key;
    // The new record stays in memory until something saves it.
    EXPECT_EQ(Stored(), "") << "loading writes nothing";
}

TEST_F(LoadoutTest, AnOlderRecordGetsItsMissingSkinKeysAtZeroWithOneWarning)
{
    BaseProfile::StoreValue(Loadout(), "Loadout");
    std::string text = store.Live().GetString(BaseProfile::FullKey("Loadout"));
    // Each pattern takes one comma along, so the text stays valid JSON: ExternalFootsID is the
    // last key and loses the comma before it, HatID the one after it.
    for (const char* key : {R"(,"ExternalFootsID":0)", R"("HatID":0,)"})
    {
        std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        text.erase(at, std::string(key).size());
    }
    store.Live().SetString(BaseProfile::FullKey("Loadout"), text);
    LogCapture log;

    PlayerStoreProfile::LoadLoadout();

    const auto& skin = PlayerStoreProfile::CurrentLoadout.Skin;
    ASSERT_EQ(skin.Size(), 23u);
    // Two of 23 keys were cut, so the remaining 21 fill places 0 to 20 and the restored ones
    // follow at 21 and 22.
    EXPECT_EQ(skin.At(21).first, "HatID") << "appended in creation order";
    EXPECT_EQ(skin.At(22).first, "ExternalFootsID");
    // Two keys were missing, yet the warning is given per load and not per key.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LoadoutTest, ASaveBeforeAnyLoadKeepsTheSavedRecord)
{
    PlayerStoreProfile::LoadLoadout();
    PlayerStoreProfile::CurrentLoadout.Skin.Set("HeadID", 300);
    PlayerStoreProfile::SaveLoadout();
    std::string saved = Stored();
    StaticReset::RunAll(); // the next run of the game, which has loaded nothing yet
    store.Restart();

    PlayerStoreProfile::SaveLoadout();

    EXPECT_EQ(Stored(), saved);
    // The save must have brought the stored record into memory first; writing the blank one would
    // have lost the 300.
    EXPECT_EQ(*PlayerStoreProfile::CurrentLoadout.Skin.Find("HeadID"), 300);
}

TEST_F(LoadoutTest, TheResetIsNotUndoneByTheNextSave)
{
    PlayerStoreProfile::LoadLoadout();
    PlayerStoreProfile::CurrentLoadout.Skin.Set("HeadID", 300);
    PlayerStoreProfile::CurrentLoadout.Weapons.Set("WeaponSlot1", 102);
    PlayerStoreProfile::SaveLoadout();
    PlayerStoreProfile::SavePlayerChangerID(750);

    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
    EXPECT_FALSE(BaseProfile::HasKey("PlayerChangerID"));
    EXPECT_EQ(PlayerStoreProfile::LoadPlayerChangerID(), 0);
    // If the clear left the old record in memory, this save would put it back on disk.
    PlayerStoreProfile::SaveLoadout();

    // Compared with a freshly built record, so both the skin and the weapon set above must be
    // gone.
    EXPECT_EQ(Stored(), TesselSerializier::JSONSerialize(Loadout()));
}

TEST_F(LoadoutTest, TheProfileIsOnThePlayerOrNowhere)
{
    EXPECT_THROW(
        {
            try
            {
                PlayerStoreProfile::Instance();
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "PlayerStoreProfile is not initialized");
                // The inner catch checks the message, then throws again so that EXPECT_THROW still
                // sees the exception.
                throw;
            }
        },
        std::runtime_error);
    PlayerStoreProfile& profile =
        runner.GetScene().CreateGameObject("Player").AddComponent<PlayerStoreProfile>();
    EXPECT_EQ(&PlayerStoreProfile::Instance(), &profile);
}
