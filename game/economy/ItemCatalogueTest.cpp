/*
 * Checks the shipped item data rather than code: SetUp instantiates the "Items" template and
 * gathers its items, and the tests go through that list for IDs, kinds and shop rules. Tests that
 * look items up by ID must call the manager's Init first, because instantiating the template does
 * not fill the registry. Failure messages carry the item's name, so a bad entry can be found in
 * the data.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/economy/GameItemAbility.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/GameItemSkin.h"
#include "game/economy/ItemsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The shipped catalogue: saved data names items by ID, so IDs must be unique, never 0 and inside
// the range of their kind, and every item must say what it is.
class ItemCatalogueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Capturing starts before the template is instantiated, so errors raised while it loads
        // are counted.
        LogCapture log;
        GameObject* root = Instantiate(Templates::Find("Items"));
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<ItemsManager>();
        ASSERT_NE(manager, nullptr);
        // Passing true includes items on inactive objects, which the registry itself skips.
        items = root->GetComponentsInChildren<GameItem>(true);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }

    HeadlessRunner runner;
    ItemsManager* manager = nullptr;
    std::vector<GameItem*> items;
};

// The ID plan, kept across versions.
struct IdRange
{
    ItemsTypes type;
    // Both ends belong to the range.
    int low, high;
};

// Each kind has one row. None and Money have no row, so an item of either kind fails the range
// check unless it is a division.
const IdRange IdRanges[] = {
    {ItemsTypes::Weapon, 100, 199},       {ItemsTypes::PatronContainer, 200, 249},
    {ItemsTypes::Medicine, 250, 250},     {ItemsTypes::Clothes, 300, 399},
    {ItemsTypes::Accessory, 400, 499},    {ItemsTypes::Ability, 500, 599},
    {ItemsTypes::Pack, 600, 649},         {ItemsTypes::Bonus, 650, 699},
    {ItemsTypes::PowerUp, 700, 799},      {ItemsTypes::Vehicle, 800, 899},
    {ItemsTypes::ColorChanger, 900, 949},
};

TEST_F(ItemCatalogueTest, EveryIdIsUniqueAndInsideItsKindsRange)
{
    std::set<int> seen;
    for (GameItem* item : items)
    {
        const std::string& name = item->ShopVariables.Name;
        EXPECT_NE(item->ID, 0) << name;
        // insert reports false in second when the ID is already in the set.
        EXPECT_TRUE(seen.insert(item->ID).second) << name << " repeats ID " << item->ID;
        if (item->ShopVariables.isDivision)
        {
            // Divisions have the kind None, which the table lacks, so their range of 1 to 49 is
            // checked here and the table is skipped.
            EXPECT_GE(item->ID, 1) << name;
            EXPECT_LE(item->ID, 49) << name;
            continue;
        }
        // Starts false so that a kind without a row fails. A Bonus with ID 699 is placed, one with
        // 700 is not.
        bool placed = false;
        for (const IdRange& range : IdRanges)
            if (range.type == item->Type)
                placed = item->ID >= range.low && item->ID <= range.high;
        EXPECT_TRUE(placed) << name << " (ID " << item->ID << ") is outside the range of its kind";
    }
    // Without a minimum, an empty catalogue would pass the loop above unchecked. 11 is also the
    // number of rows in the table.
    EXPECT_GE(items.size(), 11u);
}

TEST_F(ItemCatalogueTest, EveryItemIsNamedAndItsKindMatchesItsClass)
{
    for (GameItem* item : items)
    {
        EXPECT_FALSE(item->ShopVariables.Name.empty()) << "ID " << item->ID;
        // The class is tested before isDivision, so an ability or skin must have its own kind even
        // if it is marked as a division.
        if (dynamic_cast<GameItemAbility*>(item))
            EXPECT_EQ(item->Type, ItemsTypes::Ability) << item->ShopVariables.Name;
        else if (dynamic_cast<GameItemSkin*>(item))
            EXPECT_TRUE(item->Type == ItemsTypes::Clothes || item->Type == ItemsTypes::Accessory)
                << item->ShopVariables.Name;
        else if (item->ShopVariables.isDivision)
            EXPECT_EQ(item->Type, ItemsTypes::None) << item->ShopVariables.Name;
        else
            EXPECT_NE(item->Type, ItemsTypes::None) << item->ShopVariables.Name;
    }
}

TEST_F(ItemCatalogueTest, TheRegistryKeepsEveryShippedId)
{
    // AddItem reports clashing IDs only with ShowDebug on; without it the counts of 0 below would
    // prove nothing about IDs.
    manager->ShowDebug = true;
    LogCapture log;

    manager->Init();

    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no item of ours is re-IDed";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "rounds with no reserve manager about are no fault";
    // items includes inactive objects and the registry does not, so equal sizes also mean that no
    // shipped item is inactive or left out.
    EXPECT_EQ(manager->GetItems().Size(), items.size());
    for (GameItem* item : items)
        EXPECT_EQ(manager->GetItem(item->ID), item) << item->ShopVariables.Name;
}

// What the shop's rules take for granted of the goods: items that never enter the loadout are applied
// when given, a free item is owned once, counts of rounds and medicine live in the money map, and a
// weapon slot is sold for gems.
TEST_F(ItemCatalogueTest, TheShopsRulesHoldForEveryItem)
{
    for (GameItem* item : items)
    {
        const ShopVariables& shop = item->ShopVariables;
        bool appliedWhenGiven = item->Type == ItemsTypes::Bonus || item->Type == ItemsTypes::Pack;
        // Here and below, "!a || b" reads "if a, then b", so items the rule does not concern pass.
        EXPECT_TRUE(!appliedWhenGiven || shop.InstantEquip) << shop.Name;
        bool free = shop.price == 0 && !shop.isDivision && !shop.HideInShop;
        EXPECT_TRUE(!free || shop.MaxAmount == 1) << shop.Name;
        bool counted = item->Type == ItemsTypes::PatronContainer || item->Type == ItemsTypes::Medicine;
        EXPECT_TRUE(!counted || !shop.gemPrice) << shop.Name;
        auto* bonus = dynamic_cast<GameItemBonus*>(item);
        // The cast gives null for other classes, and the first test then ends the expression
        // before bonus is dereferenced.
        EXPECT_TRUE(!bonus || bonus->BonusType != BonusTypes::WeaponSlot || shop.gemPrice) << shop.Name;
    }
}

TEST_F(ItemCatalogueTest, TimedPowerUpsAndTheExchangeAreThere)
{
    int timed = 0, withoutCooldown = 0;
    for (GameItem* item : items)
        if (auto* powerUp = dynamic_cast<GameItemPowerUp*>(item))
        {
            // The conditional yields the chosen counter itself, so += changes that counter.
            EXPECT_EQ(item->Type, ItemsTypes::PowerUp) << item->ShopVariables.Name;
            (powerUp->OffCD ? withoutCooldown : timed) += 1;
        }
    EXPECT_GE(timed, 2);
    EXPECT_GE(withoutCooldown, 1);
    manager->Init();
    // GetItem gives null for an unknown ID and the cast keeps it null, so the next check catches
    // both a missing item and one of another class.
    auto* exchange = dynamic_cast<GameItemBonus*>(manager->GetItem(699));
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->BonusType, BonusTypes::Money);
    EXPECT_TRUE(exchange->ShopVariables.gemPrice);
    EXPECT_TRUE(exchange->ShopVariables.HideInShop);
    EXPECT_EQ(exchange->ShopVariables.MaxAmount, 0);
}
