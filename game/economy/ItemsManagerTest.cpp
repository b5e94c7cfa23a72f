/*
 * Exercises the registry on a small hierarchy built by hand: items are hung under a root that
 * carries the manager, then Init collects them. Hierarchy order decides who keeps a contested ID,
 * so the tests arrange parents and siblings on purpose. CountingItem shows whether an item was
 * initialised, and how often, separately from whether it was registered.
 */
#include "game/economy/ItemsManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

// An item that counts its initialisations.
class CountingItem : public GameItem
{
public:
    // Does not call the base Init, so counting is all that happens.
    void Init() override { ++inits; }
    int inits = 0;
};

class ItemsManagerTest : public testing::Test
{
protected:
    // Without a parent the item hangs directly under the root. The name goes to both the object
    // and the shop record because the log lines use one or the other.
    CountingItem& AddItem(const std::string& name, int id, GameObject* parent = nullptr)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetParent(parent ? &parent->GetTransform() : &root.GetTransform());
        CountingItem& item = object.AddComponent<CountingItem>();
        item.ID = id;
        item.ShopVariables.Name = name;
        return item;
    }

    HeadlessRunner runner;
    GameObject& root = runner.GetScene().CreateGameObject("Items");
    // Members are initialised in the order declared: the root needs the runner, and the manager
    // needs the root.
    ItemsManager& manager = root.AddComponent<ItemsManager>();
};

TEST_F(ItemsManagerTest, TheFirstOfTwoSharingAnIdKeepsItAndTheSecondTakesItsObjectsId)
{
    GameObject& header = runner.GetScene().CreateGameObject("Weapons");
    header.GetTransform().SetParent(&root.GetTransform());
    CountingItem& deep = AddItem("Bat", 5, &header); // first in depth-first order
    CountingItem& later = AddItem("Axe", 5);
    manager.ShowDebug = true;
    LogCapture log;

    manager.Init();

    EXPECT_EQ(manager.GetItem(5), &deep);
    // The repair writes the new ID into the item itself, so it is the key to look it up by.
    EXPECT_EQ(later.ID, later.GetGameObject().GetInstanceId());
    EXPECT_EQ(manager.GetItem(later.ID), &later);
    EXPECT_EQ(deep.inits, 1);
    EXPECT_EQ(later.inits, 1);
    // The clash warning uses the shop name; the "Added" line uses the object's name.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Axe - предмет с таким ID уже сеществует. Пытаюсь переполучить ID."));
    EXPECT_TRUE(log.Contains("5 Added item name : Bat"));
    ASSERT_EQ(manager.GetItems().Size(), 2u);
    EXPECT_EQ(manager.GetItems().At(0).first, 5) << "registry order is hierarchy order";
}

TEST_F(ItemsManagerTest, AnIdStillTakenAfterTheRepairLeavesTheItemOutButInitialised)
{
    CountingItem& first = AddItem("Bat", 5);
    CountingItem& second = AddItem("Axe", 5);
    CountingItem& squatter = AddItem("Squatter", 0);
    // The collection order becomes Squatter, Bat, Axe. The Axe finds 5 taken by the Bat, receives
    // its object's ID, finds that taken by the Squatter, and is left out.
    squatter.ID = second.GetGameObject().GetInstanceId(); // already holds the ID the repair would give
    // The squatter is met after the Axe, so put it first under the root.
    squatter.GetTransform().SetSiblingIndex(0);
    manager.ShowDebug = true;
    LogCapture log;

    manager.Init();

    EXPECT_EQ(manager.GetItem(5), &first);
    EXPECT_EQ(manager.GetItem(squatter.ID), &squatter);
    EXPECT_EQ(second.inits, 1);
    // Three items were met and two were stored.
    EXPECT_EQ(manager.GetItems().Size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Axe не добавлен. Предмет с таким ID уже сеществует."));
}

TEST_F(ItemsManagerTest, QuietWithoutShowDebug)
{
    AddItem("Bat", 5);
    // The shared ID is deliberate: it sends Init through the clash path, which must stay silent
    // too.
    AddItem("Axe", 5);
    LogCapture log;

    manager.Init();
    manager.GetItem(5);

    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ItemsManagerTest, InactiveItemsAreNeverRegistered)
{
    CountingItem& hidden = AddItem("Hidden", 7);
    hidden.GetGameObject().SetActive(false);

    manager.Init();
    // Activating the object after Init does not help: the registry is collected once.
    hidden.GetGameObject().SetActive(true);

    EXPECT_EQ(manager.GetItem(7), nullptr);
    EXPECT_EQ(hidden.inits, 0);
}

TEST_F(ItemsManagerTest, InitTwiceRegistersNothingMore)
{
    CountingItem& item = AddItem("Bat", 5);
    manager.Init();
    AddItem("Late", 6);

    // Returns at the guard, so Bat is not initialised again and Late is not collected.
    manager.Init();

    EXPECT_EQ(item.inits, 1);
    EXPECT_EQ(manager.GetItem(6), nullptr);
}

TEST_F(ItemsManagerTest, ZeroAndUnknownIdsGiveNothing)
{
    AddItem("Bat", 5);
    manager.Init();

    EXPECT_EQ(manager.GetItem(0), nullptr);
    EXPECT_EQ(manager.GetItem(99), nullptr);
}

TEST(ItemRecordsTest, NewRecordsStartAsTheShopAndPreviewExpect)
{
    ShopVariables shop;
    PreviewVariables preview;

    EXPECT_EQ(shop.MaxAmount, 1);
    EXPECT_EQ(shop.PerStackAmount, 1);
    EXPECT_EQ(shop.playerLvl, 1);
    EXPECT_EQ(shop.VipLvl, 0);
    EXPECT_EQ(shop.price, 0);
    EXPECT_FALSE(shop.isDivision || shop.HideInShop || shop.gemPrice || shop.InstantEquip);
    EXPECT_EQ(preview.CameraPosition, PreviewCameraPositions::Weaponry);
    EXPECT_EQ(preview.DummyPosition, PreviewDummyPositions::Weaponry);
    EXPECT_EQ(preview.ItemPosition, PreviewItemPositions::None);
    EXPECT_EQ(preview.PreviewAnimation, PrevewAnimationController::PreviewAnimType::Idle);
    // The expected name begins with U+0421, a Cyrillic letter that looks like a Latin C; a Latin
    // one would not compare equal.
    EXPECT_EQ(EnumToName(PreviewCameraPositionNames, PreviewCameraPositions::Counter), "\u0421ounter");
}
