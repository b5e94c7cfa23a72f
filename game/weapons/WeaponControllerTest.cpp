/*
 * Runs WeaponController and its WeaponSet on a hero instantiated into a headless scene, covering
 * equipping, choosing, locking, damage and the saved loadout. The main fixture swaps the hero's
 * slots for six known ones. Tests then build inactive prefabs, wrap them in items and hand those
 * to EquipWeapon. Outcomes are read from the slots, from PlayerManager's ActualWeaponSlots and
 * from the stored profile, which is meant to differ from memory while a weapon is lent. The slot
 * queries and the type mapping need no hero and run on bare objects.
 */
#include "game/weapons/WeaponController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/StatsManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// The hero from the game's template, with the slot layout of the game's hero: fists, melee, a
// pistol's, a rifle's and a heavy gun's slot, and a universal one.
class WeaponControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The store is opened before the loadout is loaded, and both managers are added before the
        // hero is instantiated; keep this order when adding to the set-up.
        store.emplace("weapon-controller");
        PlayerStoreProfile::LoadLoadout();
        runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
        manager = &runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero = Instantiate("Player", Vector3::Zero, Quaternion::Identity);
        player = hero->GetComponent<Player>();
        weapons = hero->GetComponent<WeaponController>();
        fists = &MakePrefab<MeleeWeapon>("Fists", WeaponTypes::None, 10);
        weapons->WeaponSet.Slots.clear(); // this test's own placeholders, in the same layout
        const WeaponSlotTypes layout[] = {WeaponSlotTypes::None,       WeaponSlotTypes::Melee,
                                          WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
                                          WeaponSlotTypes::Heavy,      WeaponSlotTypes::Universal};
        // The position in the layout becomes the slot index that the tests use as a literal: 0
        // fists, 1 melee, 2 pistol, 3 rifle, 4 heavy, 5 universal. Reordering the layout would
        // silently change what they check.
        for (WeaponSlotTypes type : layout)
        {
            WeaponSlot slot;
            slot.WeaponSlotType = type;
            slot.Placeholder = &runner.GetScene().CreateGameObject("Placeholder");
            slot.Placeholder->GetTransform().SetParent(&hero->GetTransform(), false);
            weapons->WeaponSet.Slots.push_back(slot);
        }
        runner.Step();
    }

    // Builds a template weapon that stays inactive in the scene; EquipWeapon makes a separate
    // instance for the slot, so changes to the template after equipping are not what the tests
    // look at.
    template <typename W> W& MakePrefab(const char* name, WeaponTypes type, float damage)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        W& weapon = object.AddComponent<W>();
        weapon.Type = type;
        weapon.Damage = damage;
        weapon.AttackDistance = 50.0f;
        // The branch is discarded at compile time for weapons not derived from RangedWeapon, so W
        // needs no Muzzle member to be used here.
        if constexpr (std::is_base_of_v<RangedWeapon, W>)
            weapon.Muzzle = &object.GetTransform();
        return weapon;
    }

    // The ID is what EquipWeapon later returns as the previous content and what the loadout
    // stores. Since 0 means an empty slot, give test items a non-zero ID.
    GameItemWeapon& MakeItem(int id, Weapon& prefab)
    {
        GameItemWeapon& item = runner.GetScene().CreateGameObject("Item").AddComponent<GameItemWeapon>();
        item.ID = id;
        item.Weapon = &prefab;
        return item;
    }

    // ASSERT_EQ only leaves this helper when it fails; the calling test is marked as failed but
    // carries on.
    void EquipFists() { ASSERT_EQ(weapons->EquipWeapon(MakeItem(1, *fists), 0, false), 0); }

    // Reads the loadout back from the profile instead of CurrentLoadout, so it shows what was
    // really saved. No stored loadout and no entry for the slot both give nullopt, which differs
    // from 0, the value left by unequipping.
    std::optional<int> StoredSlot(int slotIndex)
    {
        const std::optional<Loadout> stored = BaseProfile::ResolveValueWitoutDefault<Loadout>("Loadout");
        if (!stored)
            return std::nullopt;
        const std::int32_t* id = stored->Weapons.Find(Loadout::KeyFromWeaponSlot(slotIndex));
        return id ? std::optional<int>(*id) : std::nullopt;
    }

    // Members are destroyed in reverse order, so the log and the store go before the runner. The
    // raw pointers below refer to objects in the runner's scene and own nothing.
    HeadlessRunner runner;
    std::optional<TestProfileStore> store;
    LogCapture log;
    PlayerManager* manager = nullptr;
    GameObject* hero = nullptr;
    Player* player = nullptr;
    WeaponController* weapons = nullptr;
    MeleeWeapon* fists = nullptr;
};

struct SlotQueryCase
{
    const char* name;
    WeaponSlotTypes wanted;
    // The lowest index whose type is either the wanted one or Universal. For Heavy, the Universal
    // slot at 2 comes before the Heavy slot at 3, so the answer is 2 while the exact query gives
    // 3.
    int firstOfTypeOrUniversal;
    int exactSlot; // the index GetFirstSlotOfType answers; -1 for none
};

// The slots [None, Melee, Universal, Heavy]: Universal stands in for every type in the index query,
// never in the slot query.
const SlotQueryCase SlotQueryCases[] = {
    {"HeavyFindsUniversalFirst", WeaponSlotTypes::Heavy, 2, 3},
    {"MeleeBeforeUniversal", WeaponSlotTypes::Melee, 1, 1},
    {"MainOnlyUniversal", WeaponSlotTypes::Main, 2, -1},
    {"NoneIsTheFists", WeaponSlotTypes::None, 0, 0},
};

class WeaponSetQueries : public testing::TestWithParam<SlotQueryCase>
{
};

TEST_P(WeaponSetQueries, UniversalStandsInOnlyForTheIndexQuery)
{
    WeaponSet set;
    for (WeaponSlotTypes type :
         {WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Universal, WeaponSlotTypes::Heavy})
        set.Slots.push_back(WeaponSlot{type, {}, {}, {}, {}});
    const SlotQueryCase& row = GetParam();
    EXPECT_EQ(set.FirstSlotOfType(row.wanted), row.firstOfTypeOrUniversal);
    const WeaponSlot* exact = set.GetFirstSlotOfType(row.wanted);
    // The slot query returns a pointer into Slots, so subtracting data() turns it into an index;
    // null, as for Main, becomes -1.
    EXPECT_EQ(exact ? static_cast<int>(exact - set.Slots.data()) : -1, row.exactSlot);
    // One step outside either end, -1 and 4 for these four slots, gives null instead of reading
    // past the vector.
    EXPECT_EQ(set.WeaponInSlot(-1), nullptr);
    EXPECT_EQ(set.WeaponInSlot(set.Count()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Slots, WeaponSetQueries, testing::ValuesIn(SlotQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The slot follows the Type field and not the C++ class: the same RangedWeapon is sent to the
// melee slot once its Type says Melee. The value 42 matches no listed type and shows the fallback
// to Universal.
TEST(WeaponControllerSlots, EachWeaponTypeGoesToItsSlotType)
{
    const std::pair<WeaponTypes, WeaponSlotTypes> table[] = {
        {WeaponTypes::None, WeaponSlotTypes::None},
        {WeaponTypes::Melee, WeaponSlotTypes::Melee},
        {WeaponTypes::Pistol, WeaponSlotTypes::Additional},
        {WeaponTypes::SMG, WeaponSlotTypes::Additional},
        {WeaponTypes::Rifle, WeaponSlotTypes::Main},
        {WeaponTypes::Shotgun, WeaponSlotTypes::Main},
        {WeaponTypes::Heavy, WeaponSlotTypes::Heavy},
        {static_cast<WeaponTypes>(42), WeaponSlotTypes::Universal},
    };
    HeadlessRunner runner;
    RangedWeapon& gun = runner.GetScene().CreateGameObject("Gun").AddComponent<RangedWeapon>();
    for (const auto& [type, slot] : table)
    {
        gun.Type = type;
        EXPECT_EQ(WeaponController::GetTargetSlot(gun), slot) << static_cast<int>(type);
    }
}

TEST_F(WeaponControllerTest, InitializationPutsTheFistsInHandAndWaitsForARequest)
{
    EquipFists();
    weapons->Initialization();
    // The weapon in hand is the slot's own instance, not the prefab that fists points to.
    EXPECT_EQ(weapons->CurrentWeapon.Get(), weapons->WeaponSet.Slots[0].WeaponInstance.Get());
    EXPECT_EQ(weapons->Owner.Get(), player);
    EXPECT_EQ(weapons->GetAttackTargetParameters().AttackMethod, AttackMethod::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AmmoText is not set"));

    // No attack was requested, so the method is still None and firing ends in the error branch.
    // The call returns nothing, which leaves the log as the evidence.
    weapons->AttackWithWeapon();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unsupported attack method!"));
}

TEST_F(WeaponControllerTest, EquipReturnsWhatTheSlotHeldAndLeavesTheNewWeaponAway)
{
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    RangedWeapon& smg = MakePrefab<RangedWeapon>("SMG", WeaponTypes::SMG, 12);
    GameItemWeapon& first = MakeItem(12, pistol);
    GameItemWeapon& second = MakeItem(13, smg);

    EXPECT_EQ(weapons->EquipWeapon(first, 2, false), 0) << "an empty slot held nothing";
    EXPECT_EQ(StoredSlot(2), 12);
    EXPECT_EQ(manager->ActualWeaponSlots[2].Get(), &first);
    // Taking slot 2 in hand first makes the next equip replace a weapon that is in use, the harder
    // case.
    weapons->ChooseSlot(2);
    ASSERT_EQ(weapons->CurrentWeapon.Get(), weapons->WeaponSet.Slots[2].WeaponInstance.Get());

    EXPECT_EQ(weapons->EquipWeapon(second, 2, false), 12);
    const Weapon* instance = weapons->WeaponSet.Slots[2].WeaponInstance.Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform().GetParent(), &weapons->WeaponSet.Slots[2].Placeholder->GetTransform());
    EXPECT_FALSE(instance->GetGameObject().IsActiveSelf()) << "the equipped weapon waits, inactive";
    EXPECT_NE(weapons->CurrentWeapon.Get(), instance) << "equipping the slot in hand falls back to the fists";
    EXPECT_EQ(StoredSlot(2), 13);
}

TEST_F(WeaponControllerTest, ALockedSetRefusesEveryChange)
{
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    GameItemWeapon& item = MakeItem(12, pistol);
    ASSERT_EQ(weapons->EquipWeapon(item, 2, false), 0);
    weapons->LockWeponSet();

    EXPECT_EQ(weapons->EquipWeapon(item, 3, false), -1);
    weapons->UnEquipWeapon(2);
    // Equipping alone puts nothing in hand, so CurrentWeapon can only still be null below if this
    // choice was refused too.
    weapons->ChooseSlot(2);

    // WeaponInSlot answers the prefab the item carries, unlike WeaponInstance, so it is compared
    // with the template itself.
    EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(2), &pistol);
    EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(3), nullptr);
    EXPECT_EQ(weapons->CurrentWeapon.Get(), nullptr);
}

// A slot search that found nothing answers -1; neither it nor an index past the set may reach the
// loadout or the slots.
TEST_F(WeaponControllerTest, SlotIndicesOutsideTheSetChangeNothing)
{
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    GameItemWeapon& item = MakeItem(12, pistol);
    ASSERT_EQ(weapons->EquipWeapon(item, 2, false), 0);
    weapons->ChooseSlot(2);
    const Weapon* inHand = weapons->CurrentWeapon.Get();
    const int count = weapons->WeaponSet.Count();

    // With six slots the indices are -1, 6 and 9: a failed search, the first index past the end
    // and one well beyond it.
    for (int index : {-1, count, count + 3})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(weapons->EquipWeapon(item, index, false), -1);
        weapons->UnEquipWeapon(index);
        weapons->ChooseSlot(index);
        // Checked in memory as well as in the store, because a stray key in CurrentLoadout would
        // be written out by a later save.
        EXPECT_FALSE(PlayerStoreProfile::CurrentLoadout.Weapons.Contains(Loadout::KeyFromWeaponSlot(index)));
        EXPECT_FALSE(StoredSlot(index).has_value());
        EXPECT_EQ(weapons->CurrentWeapon.Get(), inHand);
        EXPECT_EQ(weapons->CurrentSlotIndex(), 2);
    }
    EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(2), &pistol);
    EXPECT_EQ(StoredSlot(2), 12);
}

// A quest lends a weapon for a while: it fires without rounds, and whatever saves the loadout in the
// meantime keeps the player's own weapon on disk.
TEST_F(WeaponControllerTest, ATemporaryWeaponNeverReachesTheSave)
{
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    RangedWeapon& lent = MakePrefab<RangedWeapon>("Lent", WeaponTypes::Pistol, 30);
    GameItemWeapon& own = MakeItem(12, pistol);
    GameItemWeapon& loan = MakeItem(77, lent);
    ASSERT_EQ(weapons->EquipWeapon(own, 2, false), 0);

    // A temporary equip still reports the item it displaced, 12, so the caller can put it back
    // afterwards.
    EXPECT_EQ(weapons->EquipWeapon(loan, 2, true), 12);
    EXPECT_EQ(StoredSlot(2), 12) << "a temporary equip saves nothing";
    auto* instance = dynamic_cast<RangedWeapon*>(weapons->WeaponSet.Slots[2].WeaponInstance.Get());
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->IsFiniteAmmo);
    EXPECT_EQ(manager->ActualWeaponSlots[2].Get(), &loan);

    PlayerStoreProfile::SaveLoadout(); // an ability bought meanwhile saves the loadout
    EXPECT_EQ(StoredSlot(2), 12);
    // Memory and disk differ on purpose here: CurrentLoadout holds the lent 77, while the save
    // just made still wrote 12.
    EXPECT_EQ(*PlayerStoreProfile::CurrentLoadout.Weapons.Find(Loadout::KeyFromWeaponSlot(2)), 77);

    // Unequipping does reach the save, even with a lent weapon in the slot: the stored 12 becomes
    // 0.
    weapons->UnEquipWeapon(2);
    EXPECT_EQ(StoredSlot(2), 0);
    EXPECT_EQ(manager->ActualWeaponSlots[2].Get(), nullptr);
}

struct DamageCase
{
    const char* name;
    bool melee;
    bool transformer;
    float stat; // MeleeWeaponDamage
    float expected;
};

// Both prefabs deal 20. Melee gives 20 * 1.5 = 30; a ranged weapon skips the multiplier, and a
// transformer's multiplier stays 1, so both of those give 20.
const DamageCase DamageCases[] = {
    {"MeleeTimesTheStat", true, false, 1.5f, 30.0f},
    {"RangedIgnoresTheStat", false, false, 1.5f, 20.0f},
    {"TransformerMeleeKeepsItsDamage", true, true, 1.5f, 20.0f},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WeaponControllerDamage : public WeaponControllerTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(WeaponControllerDamage, HitsReachTheVictimThroughTheHolder)
{
    const DamageCase& row = GetParam();
    player->IsTransformer = row.transformer;
    // The stat and the transformer flag are set before Initialization and UpdatePlayerStats, since
    // the multiplier is worked out from them and then kept.
    player->stats->upgradeValues.GetStatMas(StatsList::MeleeWeaponDamage)->values.fill(row.stat);
    // The cast gives both branches the common type Weapon, so the conditional yields a reference
    // to the prefab and not a copy.
    Weapon& prefab = row.melee ? static_cast<Weapon&>(MakePrefab<MeleeWeapon>("Bat", WeaponTypes::Melee, 20))
                               : MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    GameItemWeapon& item = MakeItem(12, prefab);
    const int slot = row.melee ? 1 : 2;
    ASSERT_EQ(weapons->EquipWeapon(item, slot, false), 0);
    weapons->Initialization();
    weapons->UpdatePlayerStats();
    weapons->ChooseSlot(slot);
    Weapon* inHand = weapons->CurrentWeapon.Get();
    ASSERT_NE(inHand, nullptr);

    HitEntity& victim = runner.GetScene().CreateGameObject("Victim").AddComponent<HitEntity>();
    victim.Health->Setup(100, 100);
    // Raising the weapon's event directly tests the path from the weapon through the controller to
    // the victim without needing a swing or a shot to connect. The defence reduction is 0, so the
    // health lost equals the damage.
    inHand->InflictDamageEvent.Invoke(*inHand, player, victim, Vector3(0, 1, 0), Vector3::Forward, 0.0f);

    EXPECT_FLOAT_EQ(100.0f - victim.Health->Current, row.expected);
    EXPECT_EQ(victim.LastHitOwner.Get(), player);
}

INSTANTIATE_TEST_SUITE_P(Hits, WeaponControllerDamage, testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// Leaving for the menu puts away the weapon of the hero placed in the scene, whose rounds are saved;
// another model's controller (a destroyed one included) is not called.
TEST_F(WeaponControllerTest, ExitToTheMenuReachesOnlyTheDefaultController)
{
    // The UI is created before Initialization, the set-up in which the controller starts listening
    // for the exit event.
    UIGame& hud = runner.GetScene().CreateGameObject("UI").AddComponent<UIGame>();
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    pistol.AmmoCartridgeCapacity = 12;
    pistol.AmmoOutOfCartridgeCount = 30;
    ASSERT_EQ(weapons->EquipWeapon(MakeItem(12, pistol), 2, false), 0);
    weapons->Initialization();
    weapons->Initialization(); // a second set-up listens once
    weapons->ChooseSlot(2);
    auto* inHand = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get());
    ASSERT_NE(inHand, nullptr);
    ASSERT_EQ(inHand->AmmoInCartridgeCount(), 12);

    // A second hero is set up and destroyed to show that it neither replaces the default
    // controller nor gets called when the event is raised; the step lets the destruction finish
    // first.
    GameObject& other = *Instantiate("Player", Vector3(5, 0, 0), Quaternion::Identity);
    other.GetComponent<WeaponController>()->Initialization();
    Object::Destroy(other);
    runner.Step();
    ASSERT_EQ(manager->DefaultWeaponController.Get(), weapons);

    hud.OnExitInMenu.Raise();

    EXPECT_EQ(inHand->AmmoInCartridgeCount(), 0) << "put away: the cartridge went back";
    // The 12 rounds in the cartridge return to a reserve that started at 30 and ends at 30;
    // counted twice, they would make it 42.
    EXPECT_EQ(inHand->AmmoOutOfCartridgeCount, 30) << "given back once, not twice";
}

TEST_F(WeaponControllerTest, AnEmptySlotSearchSkipsSlotsNotBought)
{
    // Nothing here buys this item, so slot 5 counts as locked although it is empty.
    GameItem& unlock = runner.GetScene().CreateGameObject("Unlock").AddComponent<GameItem>();
    unlock.ID = 660;
    weapons->WeaponSet.Slots[5].BuyToUnlock = &unlock; // the universal slot
    RangedWeapon& pistol = MakePrefab<RangedWeapon>("Pistol", WeaponTypes::Pistol, 20);
    ASSERT_EQ(weapons->EquipWeapon(MakeItem(12, pistol), 2, false), 0);

    // Slot 2 holds the pistol and the universal slot is locked, leaving no place for an Additional
    // weapon. Main still finds its own empty slot 3, and once the lock is removed the Additional
    // search falls through to 5.
    EXPECT_EQ(weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Additional), -1);
    EXPECT_EQ(weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 3);
    weapons->WeaponSet.Slots[5].BuyToUnlock = nullptr;
    EXPECT_EQ(weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Additional), 5);
}
} // namespace
