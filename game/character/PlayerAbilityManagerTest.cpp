/*
 * Exercises the static ability manager against a small shop, an item registry and a profile store
 * of the test's own. A test puts IDs into the loadout or adds and removes abilities, then looks at
 * the slot table, the journal of enable and disable calls, or the loadout read back from the
 * store. The slot table is static and outlives a test, so InitFields runs first, directly or
 * through Load.
 */
#include "game/character/PlayerAbilityManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SuperPowerDialogPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> journal; // what the abilities were told, in order

// Stands in for a real ability: its overrides write the call and the ID to the journal instead of
// acting, so a test can check both which abilities were switched and in what order.
class RecordingAbility : public GameItemAbility
{
public:
    void Enable() override { journal.push_back("enable " + std::to_string(ID)); }
    void Disable() override { journal.push_back("disable " + std::to_string(ID)); }
};

// A shop whose superpower dialog shows two slots, and an item registry with abilities 11, 12 and 13
// (12 and 13 both wear the cape 21) and the cape itself.
class PlayerAbilityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The journal outlives the fixture, so lines left by an earlier test in the same process
        // would spoil the comparisons.
        journal.clear();
        GameObject& shop = runner.GetScene().CreateGameObject("Shop");
        // The shop stays inactive until ShopManager has its dialog links, so the manager starts
        // with them in place once the shop is switched on.
        shop.SetActive(false);
        auto& dialog =
            runner.GetScene().CreateGameObject("SuperPowerDialog").AddComponent<SuperPowerDialogPanel>();
        for (int i = 0; i < 2; ++i)
        {
            DialogSlotHelper& slot =
                runner.GetScene().CreateGameObject("Slot").AddComponent<DialogSlotHelper>();
            // Neither 0 nor 1, so the numbering test can tell that InitFields really wrote the
            // index.
            slot.SlotIndex = 7;
            dialog.DialogHelpers.emplace_back(&slot);
        }
        // The weapon panel comes first in DialogPanels, so the superpower dialog has to be picked
        // out at index 1 and cannot be taken as the first entry.
        auto& weapons = runner.GetScene().CreateGameObject("WeaponDialog").AddComponent<ShopDialogPanel>();
        shop.AddComponent<ShopManager>().Links.DialogPanels = {&weapons, &dialog};
        shop.SetActive(true);

        GameObject& items = runner.GetScene().CreateGameObject("Items");
        cape = &Item<GameItemSkin>(items, 21);
        fly = &Item<RecordingAbility>(items, 11);
        rope = &Item<RecordingAbility>(items, 12);
        climb = &Item<RecordingAbility>(items, 13);
        rope->RelatedSkins = {cape};
        climb->RelatedSkins = {cape};
        items.AddComponent<ItemsManager>().Init();
        PlayerStoreProfile::LoadLoadout(); // a fresh store: a new record
    }

    template <typename T> T& Item(GameObject& parent, int id)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Item" + std::to_string(id));
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        T& item = object.AddComponent<T>();
        item.ID = id;
        return item;
    }

    void Load()
    {
        PlayerAbilityManager::InitFields();
        PlayerAbilityManager::LoadAbilities();
    }

    // Reads through LoadLoadout, so the result is what was stored and not what memory still held;
    // CurrentLoadout is replaced on the way. The pointer to member picks the container.
    static std::vector<std::int32_t> Stored(AbilityConteiner Loadout::*conteiner)
    {
        PlayerStoreProfile::LoadLoadout();
        return (PlayerStoreProfile::CurrentLoadout.*conteiner).Conteiner;
    }

    HeadlessRunner runner;
    TestProfileStore store{"abilities"};
    GameItemSkin* cape = nullptr;
    RecordingAbility* fly = nullptr;
    RecordingAbility* rope = nullptr;
    RecordingAbility* climb = nullptr;
};

TEST_F(PlayerAbilityManagerTest, InitFieldsNumbersTheSuperpowerDialogsSlots)
{
    PlayerAbilityManager::InitFields();

    EXPECT_EQ(PlayerAbilityManager::GetNumberOfPanels(), 2);
    auto& dialog = *ShopManager::Instance().Links.DialogPanels[1].Get();
    EXPECT_EQ(dialog.DialogHelpers[0]->SlotIndex, 0);
    EXPECT_EQ(dialog.DialogHelpers[1]->SlotIndex, 1);
}

TEST_F(PlayerAbilityManagerTest, SlotsBeyondTheDialogLoadEmptyAndSaveAsZero)
{
    // Containers of 3, 5 and 1 positions give the global slots 0-2, 3-7 and 8, nine in all.
    // Ability 12 sits at position 2, which is not below the dialog's 2 slots, and so loads as
    // empty; 13 at passive position 1 is global slot 3 + 1 = 4.
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers.Conteiner = {11, 0, 12};
    PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers.Conteiner = {0, 13, 0, 0, 0};

    Load();
    const auto& slots = PlayerAbilityManager::GetSlots();
    ASSERT_EQ(slots.size(), 9u) << "every global slot has an entry";
    EXPECT_EQ(slots.at(0).Get(), fly);
    EXPECT_EQ(slots.at(2).Get(), nullptr) << "position 2 of its container is beyond the 2 dialog slots";
    EXPECT_EQ(slots.at(4).Get(), climb) << "position 1 of the passive container: compared within it";

    PlayerAbilityManager::SaveAbilities();
    EXPECT_EQ(Stored(&Loadout::ActiveSuperpowers), (std::vector<std::int32_t>{11, 0, 0}));
    EXPECT_EQ(Stored(&Loadout::PasiveSuperpowers), (std::vector<std::int32_t>{0, 13, 0, 0, 0}));
}

TEST_F(PlayerAbilityManagerTest, AddingIntoAnOccupiedSlotDisablesThePreviousFirst)
{
    Load();
    PlayerAbilityManager::AddAbility(*fly, 3);
    PlayerAbilityManager::AddAbility(*rope, 3);

    EXPECT_EQ(journal, (std::vector<std::string>{"enable 11", "disable 11", "enable 12"}));
    EXPECT_TRUE(PlayerAbilityManager::IsAbilityAdded(*rope));
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(*fly));
    EXPECT_EQ(Stored(&Loadout::PasiveSuperpowers), (std::vector<std::int32_t>{12, 0, 0, 0, 0}));
}

TEST_F(PlayerAbilityManagerTest, RemovingAnAbilityInNoSlotStillStores)
{
    Load();
    PlayerAbilityManager::AddAbility(*fly, 8);
    journal.clear();
    // With the loadout cleared, the 11 read back afterwards must come from the slot table, written
    // out though the rope was found in no slot.
    PlayerStoreProfile::ClearLoadout();

    PlayerAbilityManager::RemoveAbility(*rope);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Stored(&Loadout::UniqueSuperpowers), std::vector<std::int32_t>{11});

    PlayerAbilityManager::RemoveAbility(*fly);
    EXPECT_EQ(journal, std::vector<std::string>{"disable 11"});
    EXPECT_EQ(Stored(&Loadout::UniqueSuperpowers), std::vector<std::int32_t>{0});
}

TEST_F(PlayerAbilityManagerTest, LoadingAgainStartsFromAnEmptyTable)
{
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers.Conteiner = {11, 12, 0};
    Load();
    // A second round of InitFields and LoadAbilities must replace the entries of the first, so
    // that EnableAbilities reaches 11 and 12 once and not twice.
    Load();
    PlayerAbilityManager::EnableAbilities();

    EXPECT_EQ(PlayerAbilityManager::GetSlots().size(), 9u);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable 11", "enable 12"})) << "each held once";
}

TEST_F(PlayerAbilityManagerTest, BadIdsGiveEmptySlotsAndAnUnknownSlotChangesNothing)
{
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers.Conteiner = {99, 21, 0};
    LogCapture log;

    Load();
    PlayerAbilityManager::AddAbility(*fly, 42);

    EXPECT_EQ(PlayerAbilityManager::GetSlots().at(0).Get(), nullptr) << "an ID the registry lacks";
    EXPECT_EQ(PlayerAbilityManager::GetSlots().at(1).Get(), nullptr) << "the cape is no ability";
    EXPECT_EQ(PlayerAbilityManager::GetSlots().count(42), 0u);
    EXPECT_TRUE(journal.empty());
    // The two errors are those for ID 21 and slot 42 checked below; the unknown ID 99 leaves its
    // slot empty without an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ID 21"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no ability slot 42"));
}

TEST_F(PlayerAbilityManagerTest, ASkinStaysWhileAnotherHeldAbilityWearsIt)
{
    Load();
    PlayerAbilityManager::AddAbility(*rope, 0);
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(*cape, *rope)) << "its own ability never keeps it";

    PlayerAbilityManager::AddAbility(*climb, 1);
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(*cape, *rope));
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(*cape, *fly)) << "the rope and the climb wear it";
}
} // namespace
