/*
 * Runs the player manager in a headless scene and checks what carries over when the player changes
 * models: health share, position, ragdolls, weapon slots and on-screen buttons. The fixture builds
 * the hero, the manager and a second model's template, and the tests switch and reset, then read
 * the result from the manager and from the default hero. Because replaced models are destroyed
 * later than the call that drops them, tests that look for the destruction step the runner first.
 * Separate cases cover the sight line, the target in a vehicle, and the weapon slot layout of the
 * model templates on disk.
 */
#include "game/character/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerSetuperHelper.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DrivableCar.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A model only these tests switch to: twice the hero's health and no stat table to size it back.
const char* const BigHeroDocument = R"({"name": "BigHero", "tag": "Player", "layer": 13,
  "components": [
    {"type": "StandInFigure", "avatar": "Hero", "color": [0.6, 0.2, 0.2]},
    {"type": "Animator", "controller": "Hero", "avatar": "Hero", "applyRootMotion": true, "updateMode": 1},
    {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1},
    {"type": "Rigidbody", "mass": 90, "constraints": 112},
    {"type": "WeaponController", "WeaponSet": {"Slots": [
      {"WeaponSlotType": -1, "WeaponInstance": "BigHero/WeaponsPlaceholder/Fists", "Placeholder": "BigHero/WeaponsPlaceholder"},
      {"WeaponSlotType": 0, "Placeholder": "BigHero/WeaponsPlaceholder/Melee"},
      {"WeaponSlotType": 1, "Placeholder": "BigHero/WeaponsPlaceholder/Additional"},
      {"WeaponSlotType": 2, "Placeholder": "BigHero/WeaponsPlaceholder/Main"},
      {"WeaponSlotType": 3, "Placeholder": "BigHero/WeaponsPlaceholder/Heavy"},
      {"WeaponSlotType": 4, "Placeholder": "BigHero/WeaponsPlaceholder/Universal"}]}},
    {"type": "Player", "LayerNumber": 12, "Faction": 1, "Health": {"Name": "Health", "Max": 200, "Current": 200},
     "Ragdoll": {"template": "PlayerRagdoll"}},
    {"type": "AnimationController", "advancedSettings": {"GroundLayerMask": "Ground"}},
    {"type": "NavMeshAgent", "radius": 0.3, "height": 1.8},
    {"type": "PlayerInitializer"},
    {"type": "PlayerSetuperHelper", "PlayerScript": "BigHero", "WeaponController": "BigHero",
     "AnimationController": "BigHero", "Initializer": "BigHero"}],
  "children": [
    {"name": "WeaponsPlaceholder", "children": [
      {"name": "Fists", "components": [{"type": "MeleeWeapon", "Type": -1, "Name": "Fists", "Damage": 10}]},
      {"name": "Melee"}, {"name": "Additional"}, {"name": "Main"}, {"name": "Heavy"}, {"name": "Universal"}]}]})";

// The hero from the game's template on a street, with the HUD's ammunition text, the manager and the
// test-only model to switch to, both with the game's weapon slots (slot 2 takes a pistol).
class PlayerManagerTest : public testing::Test
{
protected:
    // The runner, the profile store and the hero already exist here, since members are built
    // before the constructor body. The closing steps let the new manager start before a test calls
    // it.
    PlayerManagerTest()
    {
        PlayerStoreProfile::LoadLoadout();
        manager = &runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        // Registered under a name so that the template can be found like the game's own. The tests
        // hold its root, not a copy, so a flag set on that root reaches the models that later
        // switches create.
        runner.GetRuntime().GetService<Templates>().Add("BigHero", JsonReader::Read(BigHeroDocument).value);
        bigHero = &Templates::Find("BigHero")->GetRoot();
        pistol = &MakeItem(12, "Pistol");
        runner.Step(5, 0.02f);
    }

    // Builds an inactive weapon object to serve as the prefab and an item that points to it. Every
    // item is of the pistol type, whatever its name, so each fits the same slot.
    GameItemWeapon& MakeItem(int id, const char* name)
    {
        GameObject& prefab = runner.GetScene().CreateGameObject(name);
        prefab.SetActive(false);
        RangedWeapon& weapon = prefab.AddComponent<RangedWeapon>();
        weapon.Type = WeaponTypes::Pistol;
        // The weapon's own transform stands in for a muzzle, as the bare object has no child to
        // mark one.
        weapon.Muzzle = &prefab.GetTransform();
        GameItemWeapon& item = runner.GetScene().CreateGameObject("Item").AddComponent<GameItemWeapon>();
        item.ID = id;
        item.Weapon = &weapon;
        return item;
    }

    // Null for an empty slot, which the tests use to tell a kept weapon from a lost one.
    Weapon* InSlot(const Player& player, int slot) const
    {
        return player.GetWeaponController()->WeaponSet.WeaponInSlot(slot);
    }

    // Declared first because the hero is built from it; members are destroyed in reverse order, so
    // the hero and the store go before the runner.
    HeadlessRunner runner;
    TestProfileStore store{"player-manager"};
    HeroOnGround hero{runner};
    PlayerManager* manager = nullptr;
    GameObject* bigHero = nullptr;
    GameItemWeapon* pistol = nullptr;
};

TEST_F(PlayerManagerTest, ASwitchKeepsHealthAsAShareOfTheNewMaximum)
{
    LogCapture log;
    // The hero's maximum is 100, so this is a share of 0.3; on the new model's maximum of 200 it
    // must come out as 60, not as 30.
    hero.player.Health->Current = 30.0f;

    manager->SwitchPlayer(*bigHero, Vector3(5, 0, 5));

    Player* current = manager->Player();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current, &hero.player);
    EXPECT_FLOAT_EQ(current->Health->Max, 200.0f);
    EXPECT_FLOAT_EQ(current->Health->Current, 60.0f);
    EXPECT_EQ(current->GetTransform().GetPosition(), Vector3(5, 0, 5));
    EXPECT_FALSE(hero.hero.IsActiveSelf()) << "the default model waits, hidden, for the reset";
    EXPECT_FALSE(manager->PlayerIsDefault());
    EXPECT_EQ(manager->WeaponController.Get(), current->GetWeaponController());
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(PlayerManagerTest, ASecondSwitchDestroysOnlyTheFirstSwitchedModelAndItsRagdoll)
{
    // Asked for before the switch so that the default model already has a ragdoll, which the
    // switches must then spare.
    GameObject* defaultRagdoll = manager->PlayerRagdoll();
    ASSERT_NE(defaultRagdoll, nullptr);
    manager->SwitchPlayer(*bigHero, Vector3::Zero);
    // Held as references, not raw pointers, because both objects are about to be destroyed: the
    // references then read as null, where a raw pointer would dangle.
    Ref<GameObject> first = manager->CurrentPlayerInstance();
    Ref<GameObject> firstRagdoll = manager->PlayerRagdoll();
    ASSERT_NE(firstRagdoll.Get(), defaultRagdoll);

    manager->SwitchPlayer(*bigHero, Vector3::Zero);
    // Destruction waits for the frame to go on, so without this step the first model would still
    // be found.
    runner.Step(0.02f);

    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(firstRagdoll.Get(), nullptr);
    EXPECT_FALSE(hero.hero.IsDestroyed());
    EXPECT_FALSE(defaultRagdoll->IsDestroyed());
    EXPECT_NE(manager->CurrentPlayerInstance(), nullptr);
}

TEST_F(PlayerManagerTest, AResetOnTheDefaultModelDestroysNothing)
{
    GameObject* ragdoll = manager->PlayerRagdoll();
    hero.player.Health->Current = 40.0f;

    manager->ResetPlayer();
    runner.Step(0.02f);

    EXPECT_EQ(manager->Player(), &hero.player);
    EXPECT_TRUE(hero.hero.IsActiveSelf());
    EXPECT_EQ(manager->PlayerRagdoll(), ragdoll);
    EXPECT_FALSE(ragdoll->IsDestroyed());
    // The share is taken from and given back to the same maximum, 40 of 100, so the value stays as
    // it was.
    EXPECT_FLOAT_EQ(hero.player.Health->Current, 40.0f);
}

TEST_F(PlayerManagerTest, AResetAfterASwitchBringsBackTheDefaultWithItsShareOfHealth)
{
    manager->SwitchPlayer(*bigHero, Vector3(3, 0, 0));
    Ref<GameObject> switched = manager->CurrentPlayerInstance();
    // 50 of the switched model's 200 is a share of 0.25, which makes 25 of the default model's 100
    // after the reset.
    manager->Player()->Health->Current = 50.0f;
    // Copied before the reset, which gives up the switched model.
    const Vector3 there = switched->GetTransform().GetPosition();

    manager->ResetPlayer();
    // Read before the next step, so that no movement in that step can blur the comparison.
    const Vector3 feet = hero.hero.GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(feet, there), 0.01f) << "the default model takes the switched one's place";
    runner.Step(0.02f);

    EXPECT_TRUE(manager->PlayerIsDefault());
    EXPECT_TRUE(hero.hero.IsActiveSelf());
    EXPECT_EQ(switched.Get(), nullptr);
    EXPECT_FLOAT_EQ(hero.player.Health->Current, 25.0f);
}

// The fly buttons follow the model: a switch hands the default model's buttons to the new driver,
// shown only when the new model flies; a reset shows them by the default model's own helper.
TEST_F(PlayerManagerTest, TheFlyButtonsShowOnlyForAModelThatFlies)
{
    std::vector<Ref<GameObject>> buttons;
    for (const char* name : {"FlyOnFoot", "FlyInFlight"})
        buttons.push_back(&runner.GetScene().CreateGameObject(name));
    hero.driver.FlyInputs = buttons;
    PlayerSetuperHelper& original = *hero.hero.GetComponent<PlayerSetuperHelper>();
    PlayerSetuperHelper& big = *bigHero->GetComponent<PlayerSetuperHelper>();
    const struct
    {
        // The two models get opposite flags in each row, so the buttons' state shows whose helper
        // decided. Row one expects hidden and row two shown, both by the new model; row three
        // expects shown and row four hidden, both by the default one. Rows two and three start on
        // the model the row before switched to, so the buttons must also survive a switch between
        // two switched models.
        bool bigFlies, defaultFlies, reset;
    } rows[] = {{false, true, false}, {true, false, false}, {false, true, true}, {true, false, true}};
    for (const auto& row : rows)
    {
        // Set before the switch, since the new model is a copy of this template and takes the flag
        // from it.
        big.SuperFly = row.bigFlies;
        original.SuperFly = row.defaultFlies;
        manager->SwitchPlayer(*bigHero, Vector3::Zero);
        bool shown = row.bigFlies;
        if (row.reset)
        {
            manager->ResetPlayer();
            shown = row.defaultFlies;
        }
        // Fetched anew in each row, because a switch or a reset changes which driver is current.
        const AnimationController* driver = manager->AnimationController.Get();
        ASSERT_NE(driver, nullptr);
        // Must hold before the loop, which indexes the driver's list by the test's own count.
        ASSERT_EQ(driver->FlyInputs.size(), buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(driver->FlyInputs[i].Get(), buttons[i].Get());
            EXPECT_EQ(buttons[i]->IsActiveSelf(), shown)
                << buttons[i]->GetName() << (row.reset ? " after the reset" : " after the switch");
        }
        runner.Step(0.02f);
    }
}

// The rope buttons follow the model as the fly buttons do, and the sprint button goes along: a model
// without the rope hides them, so no key shoots a rope it lacks.
TEST_F(PlayerManagerTest, TheRopeButtonsShowOnlyForAModelWithTheRope)
{
    std::vector<Ref<GameObject>> buttons;
    for (const char* name : {"ShootRopeOnFoot", "ShootRopeInFlight"})
        buttons.push_back(&runner.GetScene().CreateGameObject(name));
    GameObject& sprint = runner.GetScene().CreateGameObject("Sprint");
    hero.driver.ShootRopeButtons = buttons;
    hero.driver.SprintButton = &sprint;
    PlayerSetuperHelper& original = *hero.hero.GetComponent<PlayerSetuperHelper>();
    PlayerSetuperHelper& big = *bigHero->GetComponent<PlayerSetuperHelper>();
    const struct
    {
        bool bigRope, defaultRope, reset;
    } rows[] = {{false, true, false}, {true, false, false}, {false, true, true}, {true, false, true}};
    for (const auto& row : rows)
    {
        // As with the fly flag, this goes on the template for the coming copy, while the default
        // model's flag goes on its live helper.
        big.Rope = row.bigRope;
        original.Rope = row.defaultRope;
        manager->SwitchPlayer(*bigHero, Vector3::Zero);
        bool shown = row.bigRope;
        if (row.reset)
        {
            manager->ResetPlayer();
            shown = row.defaultRope;
        }
        const AnimationController* driver = manager->AnimationController.Get();
        ASSERT_NE(driver, nullptr);
        // Only the hand-over is checked for the sprint button; its visibility is left open here.
        EXPECT_EQ(driver->SprintButton.Get(), &sprint);
        ASSERT_EQ(driver->ShootRopeButtons.size(), buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(driver->ShootRopeButtons[i].Get(), buttons[i].Get());
            EXPECT_EQ(buttons[i]->IsActiveSelf(), shown)
                << buttons[i]->GetName() << (row.reset ? " after the reset" : " after the switch");
        }
        runner.Step(0.02f);
    }
}

// A reset reads the weapon slots of the newest switched model. Without a switch there is none: the
// default model's own slots stand, and each reset forgets the model it left, so a second reset in
// the same frame never reads a destroyed model's emptied slots.
TEST_F(PlayerManagerTest, AResetWithoutASwitchKeepsTheDefaultModelsWeapons)
{
    LogCapture log;
    WeaponController& weapons = *hero.player.GetWeaponController();
    ASSERT_EQ(weapons.EquipWeapon(*pistol, 2, false), 0);

    manager->ResetPlayer();

    EXPECT_NE(InSlot(hero.player, 2), nullptr);
    // The manager's record has to agree with the model's own slot, as both are kept across models.
    EXPECT_EQ(manager->ActualWeaponSlots[2].Get(), pistol);
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(PlayerManagerTest, SwitchResetResetReadsNoStaleModel)
{
    WeaponController& weapons = *hero.player.GetWeaponController();
    ASSERT_EQ(weapons.EquipWeapon(*pistol, 2, false), 0);
    manager->SwitchPlayer(*bigHero, Vector3::Zero);
    Player& big = *manager->Player();
    ASSERT_NE(InSlot(big, 2), nullptr) << "the pistol came along";
    // Leaves the switched model with an empty slot 2 while the hidden default model may still hold
    // its pistol; the reset has to carry the emptiness over too.
    big.GetWeaponController()->UnEquipWeapon(2); // sold while playing the other model

    manager->ResetPlayer();
    EXPECT_EQ(InSlot(hero.player, 2), nullptr) << "the emptied slot is empty on the default model too";
    // A different item in the same slot: if the second reset still copied from the switched model,
    // its empty slot 2 would wipe this weapon out.
    GameItemWeapon& revolver = MakeItem(13, "Revolver");
    ASSERT_EQ(weapons.EquipWeapon(revolver, 2, false), 0);

    manager->ResetPlayer(); // same frame: the switched model is not destroyed yet

    EXPECT_NE(InSlot(hero.player, 2), nullptr);
    EXPECT_EQ(manager->ActualWeaponSlots[2].Get(), &revolver);
}

struct SightCase
{
    const char* name;
    float wallAt; // m from the hero toward the target; 0: no wall
    bool seen;
};

// The target stands 70 m away and the default radius is 50 m: only the first 50 m of the line count.
const SightCase SightCases[] = {
    {"NoWall", 0.0f, true},
    {"WallBeyondTheRadius", 60.0f, true},
    {"WallWithinTheRadius", 40.0f, false},
};

// Joins the fixture with the parameter, so each wall case gets a fresh scene and hero.
class PlayerSightLine : public PlayerManagerTest, public testing::WithParamInterface<SightCase>
{
};

TEST_P(PlayerSightLine, OnlyBlockersWithinTheRadiusHideHim)
{
    HitEntity& target = runner.GetScene().CreateGameObject("Target").AddComponent<HitEntity>();
    target.GetTransform().SetPosition(Vector3(0, 0, 70));
    // Both aim points are raised to 1.5 m, so the line runs level above the ground and into a wall
    // centred 2 m up.
    target.SetNPCShootVectorOffset(Vector3(0, 1.5f, 0));
    hero.player.SetNPCShootVectorOffset(Vector3(0, 1.5f, 0));
    if (GetParam().wallAt > 0.0f)
        MakeSolid(runner, "Wall", Vector3(0, 2, GetParam().wallAt), Vector3(10, 4, 0.5f), "SimpleStaticObject");
    // Lets the scene take in the placed target and wall before the line is tested.
    runner.Step(0.02f);

    EXPECT_EQ(manager->OnPlayerSignline(target), GetParam().seen);
}

// The case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Walls, PlayerSightLine, testing::ValuesIn(SightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerManagerTest, InAVehicleEnemiesAimAtHisSeat)
{
    DrivableCar& car = runner.GetScene().CreateGameObject("Car").AddComponent<DrivableCar>();
    DriverStatus& seat = runner.GetScene().CreateGameObject("Seat").AddComponent<DriverStatus>();
    // The seat is reached through the vehicle's current driver, so both this link and the two
    // fields set below are needed for the second check.
    car.CurrentDriver = &seat;
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    EXPECT_EQ(manager->PlayerAsTarget(), &hero.player) << "on foot";

    interactions.LastDrivableVehicle = &car;
    interactions.inVehicle = true;

    EXPECT_EQ(manager->PlayerAsTarget(), &seat);
}

// Every player model plays with the default model's weapon slots, or the equipped weapons could
// not follow him from one model to the next.
TEST(PlayerModels, EveryModelHasTheDefaultsWeaponSlotLayout)
{
    HeadlessRunner runner;
    const WeaponController* original = Templates::Find("Player")->GetRoot().GetComponent<WeaponController>();
    ASSERT_NE(original, nullptr);
    int models = 0;
    // Walks the folder instead of a fixed list, so a newly added model is checked without a change
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HEROCITY_SOURCE_DIR) + "/assets/templates"))
    {
        const Template* found = Templates::Find(entry.path().stem().string());
        const GameObject* root = found ? &found->GetRoot() : nullptr;
        // Only templates with a setup helper count as player models; other files, and those that
        // yield no template, are passed over.
        if (!root || !root->GetComponent<PlayerSetuperHelper>())
            continue;
        ++models;
        const WeaponController* weapons = root->GetComponent<WeaponController>();
        ASSERT_NE(weapons, nullptr) << entry.path();
        // Equal counts keep the slot index below valid for both models.
        ASSERT_EQ(weapons->WeaponSet.Count(), original->WeaponSet.Count()) << entry.path();
        for (int slot = 0; slot < weapons->WeaponSet.Count(); ++slot)
            EXPECT_EQ(weapons->WeaponSet.Slots[slot].WeaponSlotType, original->WeaponSet.Slots[slot].WeaponSlotType)
                << entry.path() << " slot " << slot;
    }
    // Without this, a folder with no matching template would pass with nothing compared.
    EXPECT_GE(models, 1) << "the default model itself";
}
} // namespace
