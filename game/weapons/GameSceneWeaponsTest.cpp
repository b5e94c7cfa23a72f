#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/BonusTypes.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/GameItemBonus.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr float Step = 0.02f;

// The game's street with a fresh save: what the shop sells for the hero's weapon slots.
class GameSceneWeaponsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step(5, Step);
        GameObject* hero = runner.GetRuntime().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        weapons = hero->GetComponent<WeaponController>();
        ASSERT_NE(weapons, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-weapons-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"game-scene-weapons"};
    WeaponController* weapons = nullptr;
};

struct RoundKind
{
    int id;
    const char* name;
    AmmoTypes type;
    int perStack;
};

const RoundKind RoundKinds[] = {
    {200, "9 mm", AmmoTypes::mm9, 30},
    {201, "762 mm", AmmoTypes::mm762, 30},
    {202, "Rockets", AmmoTypes::Rocket, 3},
    {203, "12 gauge", AmmoTypes::cal12, 12},
};

// Every gun the shop sells draws on a reserve the street keeps, sold in stacks of its own size; only
// the laser gun fires on stamina.
TEST_F(GameSceneWeaponsTest, EveryGunOnSaleFiresRoundsTheStreetKeeps)
{
    AmmoManager* ammo = AmmoManager::Instance();
    ASSERT_NE(ammo, nullptr);
    for (const RoundKind& kind : RoundKinds)
    {
        auto* item = dynamic_cast<GameItemAmmo*>(ItemsManager::Instance().GetItem(kind.id));
        ASSERT_NE(item, nullptr) << kind.name;
        EXPECT_EQ(item->ShopVariables.Name, kind.name);
        EXPECT_EQ(item->AmmoType, kind.type) << kind.name;
        EXPECT_EQ(item->ShopVariables.PerStackAmount, kind.perStack) << kind.name;
        EXPECT_FALSE(item->ShopVariables.gemPrice) << kind.name;
        const JointAmmoContainer* container = ammo->GetContainer(kind.type);
        ASSERT_NE(container, nullptr) << kind.name;
        EXPECT_EQ(container->GameItemAmmo.Get(), item) << kind.name;
    }
    int guns = 0;
    for (int id = 102; id <= 108; ++id)
    {
        auto* item = dynamic_cast<GameItemWeapon*>(ItemsManager::Instance().GetItem(id));
        ASSERT_NE(item, nullptr) << "ID " << id;
        const auto* gun = dynamic_cast<const RangedWeapon*>(item->Weapon.Get());
        ASSERT_NE(gun, nullptr) << item->ShopVariables.Name;
        ++guns;
        if (gun->EnergyCost > 0)
            continue;
        EXPECT_NE(ammo->GetContainer(gun->AmmoType), nullptr) << item->ShopVariables.Name;
        EXPECT_NE(SpriteAtlases::Find(gun->image), nullptr) << item->ShopVariables.Name;
    }
    EXPECT_EQ(guns, 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The heavy and the universal slot stay shut until their gem-priced bonus is bought; the others are open.
TEST_F(GameSceneWeaponsTest, TheLastTwoSlotsOpenOnlyWithTheirBonus)
{
    const WeaponSet& set = weapons->WeaponSet;
    ASSERT_EQ(set.Count(), 6);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(set.Slots[slot].Available()) << "slot " << slot;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1) << "nowhere for a minigun yet";
    for (int slot : {4, 5})
    {
        auto* bonus = dynamic_cast<GameItemBonus*>(set.Slots[slot].BuyToUnlock.Get());
        ASSERT_NE(bonus, nullptr) << "slot " << slot;
        EXPECT_EQ(bonus->BonusType, BonusTypes::WeaponSlot);
        EXPECT_TRUE(bonus->ShopVariables.gemPrice);
        EXPECT_FALSE(set.Slots[slot].Available()) << "slot " << slot;
        ShopManager::Instance().Give(bonus, true);
        EXPECT_TRUE(set.Slots[slot].Available()) << "slot " << slot;
    }
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), 4);
}

// A bought pistol taken up shows its own icon and its rounds on the HUD, and the fists theirs: no
// blank box over the controls.
TEST_F(GameSceneWeaponsTest, TheHudShowsTheIconOfTheWeaponInHand)
{
    const UIImage* icon = weapons->WeaponImage.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetSprite(), SpriteAtlases::Find("UI/Hud/Fists"));

    auto* pistol = dynamic_cast<GameItemWeapon*>(ItemsManager::Instance().GetItem(102));
    ASSERT_NE(pistol, nullptr);
    AmmoManager::Instance()->AddAmmo(AmmoTypes::mm9);
    const int slot = weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Additional);
    ASSERT_GE(weapons->EquipWeapon(*pistol, slot, false), 0);
    weapons->ChooseSlot(slot);
    runner.Step(2, Step);

    EXPECT_EQ(icon->GetSprite(), SpriteAtlases::Find("UI/Hud/Pistol"));
    ASSERT_NE(weapons->AmmoText.Get(), nullptr);
    EXPECT_EQ(weapons->AmmoText->GetText(), "12 / 18") << "one stack of 30, a cartridge of 12 taken";
    weapons->ActivateFists();
    EXPECT_EQ(icon->GetSprite(), SpriteAtlases::Find("UI/Hud/Fists"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Every weapon the shop sells, blades and bats as well as guns, shows an icon of its own while in hand:
// one without it left a blank white box on the HUD where the weapon should be.
TEST_F(GameSceneWeaponsTest, EveryWeaponOnSaleShowsAnIconOfItsOwnInHand)
{
    const UIImage* icon = weapons->WeaponImage.Get();
    ASSERT_NE(icon, nullptr);
    std::vector<const Sprite*> shown;
    for (int id = 100; id <= 109; ++id)
    {
        auto* item = dynamic_cast<GameItemWeapon*>(ItemsManager::Instance().GetItem(id));
        ASSERT_NE(item, nullptr) << "ID " << id;
        const Sprite* own = SpriteAtlases::Find(item->Weapon->image);
        EXPECT_NE(own, nullptr) << item->ShopVariables.Name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), own), 0) << item->ShopVariables.Name;
        shown.push_back(own);
    }

    // The hero starts with the bat in his melee slot.
    int melee = 0;
    while (melee < weapons->WeaponSet.Count() &&
           weapons->WeaponSet.Slots[melee].WeaponSlotType != WeaponSlotTypes::Melee)
        ++melee;
    ASSERT_LT(melee, weapons->WeaponSet.Count());
    weapons->ChooseSlot(melee);
    runner.Step(2, Step);
    const Weapon* bat = weapons->CurrentWeapon.Get();
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->Name, "Bat");
    EXPECT_NE(icon->GetSprite(), nullptr) << "a blank box";
    EXPECT_EQ(icon->GetSprite(), SpriteAtlases::Find(bat->image));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
