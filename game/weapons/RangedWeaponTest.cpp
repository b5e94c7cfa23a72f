#include "game/weapons/RangedWeapon.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
// An NPC gunman of the gang at the origin, facing +z, with a gun of his own; a camera, the aiming
// service and the shot effects. Targets are boxes placed down the z axis.
class RangedWeaponTest : public testing::Test
{
protected:
    void SetUp() override
    {
        store.emplace("ranged-weapon");
        runner.SetScreenSize(1280, 720);
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        effects = &runner.GetScene().CreateGameObject("Effects").AddComponent<WeaponManager>();
        GameObject& view = runner.GetScene().CreateGameObject("Camera");
        view.GetTransform().SetPosition(Vector3(0, 1, -2));
        Camera& camera = view.AddComponent<Camera>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        aiming->Camera = &camera;
        gunman = &runner.GetScene().CreateGameObject("Gunman").AddComponent<HitEntity>();
        gunman->Faction = Faction::Gang;
        gun = &Arm(*gunman);
    }

    RangedWeapon& Arm(HitEntity& holder)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Gun");
        object.GetTransform().SetParent(&holder.GetTransform(), false);
        object.GetTransform().SetLocalPosition(Vector3(0, 1, 0.5f));
        GameObject& muzzle = runner.GetScene().CreateGameObject("Muzzle");
        muzzle.GetTransform().SetParent(&object.GetTransform(), false);
        RangedWeapon& weapon = object.AddComponent<RangedWeapon>();
        weapon.Damage = 20.0f;
        weapon.AttackDelay = 0.1f;
        weapon.AttackDistance = 100.0f;
        weapon.AmmoCartridgeCapacity = 30;
        weapon.Tracer = &object; // any object stands for the trace template here
        weapon.InflictDamageEvent.Set([this](Weapon&, HitEntity*, HitEntity& victim, const Vector3&,
                                             const Vector3&, float) { victims.push_back(&victim); });
        return weapon;
    }

    HitEntity& Target(const Vector3& position, const Vector3& size = Vector3(4, 4, 1))
    {
        HitEntity& entity = MakeBox(runner, "Target", position, size).AddComponent<HitEntity>();
        entity.Faction = Faction::Civilian;
        return entity;
    }

    // Starts and binds the gun, as its holder does.
    void Ready(int cartridge, int reserve)
    {
        runner.Step();
        gun->Init();
        gun->SetAmmoInCartridgeCount(cartridge);
        gun->AmmoOutOfCartridgeCount = reserve;
        runner.StepPhysics();
    }

    HeadlessRunner runner;
    std::optional<TestProfileStore> store;
    LogCapture log;
    WeaponManager* effects = nullptr;
    TargetManager* aiming = nullptr;
    HitEntity* gunman = nullptr;
    RangedWeapon* gun = nullptr;
    std::vector<HitEntity*> victims;
};

TEST_F(RangedWeaponTest, AnEmptyCartridgeReloadsWhatTheReserveHolds)
{
    Ready(0, 5);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    EXPECT_TRUE(gun->IsRecharging);
    runner.Step(9, 0.1f);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge) << "a reload takes its whole second";
    runner.Step(3, 0.1f);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(gun->Reserve(), 0);
    EXPECT_EQ(gun->AmmoCountText(), "5 / 0");

    for (int shot = 0; shot < 5; ++shot)
    {
        gun->Attack(gunman, Vector3::Forward);
        runner.Step(1, 0.15f);
    }
    EXPECT_EQ(gun->AmmoCount(), 0);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun->IsRecharging) << "a dry gun starts no reload";
}

TEST_F(RangedWeaponTest, InfiniteRoundsFillTheCartridgeForFree)
{
    gun->IsFiniteAmmo = false;
    Ready(0, 7);
    ASSERT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    runner.Step(12, 0.1f);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 30);
    EXPECT_EQ(gun->Reserve(), 7);
    EXPECT_EQ(gun->AmmoCountText(), "30");
}

TEST_F(RangedWeaponTest, AShotgunCastsEachPelletForOneRound)
{
    gun->RangedWeaponType = RangedWeaponType::Shotgun;
    gun->ScatterAngle = 6.0f;
    Target(Vector3(0, 1, 10), Vector3(20, 20, 1));
    Random::Global().SetSeed(7);
    Ready(6, 0);

    gun->Attack(gunman, Vector3::Forward);

    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(victims.size(), 8u);
    EXPECT_EQ(effects->LastTraceSFX().Count, 8);
}

TEST_F(RangedWeaponTest, ARefusedShotCostsNothing)
{
    HitEntity& target = Target(Vector3(0, 1, 10));
    Ready(3, 0);
    gun->Attack(gunman, static_cast<HitEntity*>(nullptr));
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 3) << "no victim, no shot";

    gun->Attack(gunman, &target);
    gun->Attack(gunman, &target); // within the cooldown
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
    ASSERT_EQ(victims.size(), 1u);
    EXPECT_EQ(victims[0], &target);
}

// KEEP: the aiming service being absent is found after the round is spent.
TEST_F(RangedWeaponTest, WithoutTheAimingServiceTheRoundIsStillSpent)
{
    Ready(3, 0);
    Object::Destroy(aiming->GetGameObject());
    runner.Step();
    gun->Attack(gunman);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
    EXPECT_TRUE(victims.empty());
}

TEST_F(RangedWeaponTest, NoScatterConeNoScatter)
{
    Ready(3, 0);
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_EQ(gun->GetScatterVector(), Vector3::Zero);
}

TEST_F(RangedWeaponTest, TheScatterAtThePlayerLastsOnlyForShotsAtHim)
{
    gun->ScatterAngle = 0.5f; // a tight cone, far below the spread at a distant player
    GameObject& hero = *Instantiate("Player", Vector3(0, 0, 80), Quaternion::Identity);
    Player& player = *hero.GetComponent<Player>();
    player.Initialization(true);
    HitEntity& other = Target(Vector3(0, 1, 10));
    Ready(30, 0);

    gun->Attack(gunman, &player);
    float atPlayer = 0;
    for (int draw = 0; draw < 20; ++draw)
        atPlayer = std::max(atPlayer, gun->GetScatterVector().Magnitude());
    runner.Step(1, 0.15f);
    gun->Attack(gunman, &other);
    float atOther = 0;
    for (int draw = 0; draw < 20; ++draw)
        atOther = std::max(atOther, gun->GetScatterVector().Magnitude());

    EXPECT_GT(atPlayer, 0.01f);
    EXPECT_LE(atOther, std::tan(0.5f * Mathf::Deg2Rad) + 1e-6f) << "the gun's own cone again";
}

TEST_F(RangedWeaponTest, StartUpReplacesMissingValues)
{
    GameObject& object = runner.GetScene().CreateGameObject("Bare");
    RangedWeapon& bare = object.AddComponent<RangedWeapon>();
    runner.Step();
    EXPECT_FLOAT_EQ(bare.Damage, 1.0f);
    EXPECT_FLOAT_EQ(bare.AttackDelay, 1.0f);
    EXPECT_FLOAT_EQ(bare.AttackDistance, 1000.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Muzzle"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no game camera"));
    EXPECT_EQ(bare.WeaponObjects.size(), 1u);
}

// The hero with a 9 mm reserve: only the model placed in the scene saves its rounds.
class RangedWeaponPlayerTest : public RangedWeaponTest
{
protected:
    void SetUp() override
    {
        RangedWeaponTest::SetUp();
        manager = &runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        GameObject& ammo = runner.GetScene().CreateGameObject("AmmoManager");
        ammo.AddComponent<AmmoManager>();
        GameItemAmmo& item = runner.GetScene().CreateGameObject("9 mm").AddComponent<GameItemAmmo>();
        item.ID = 210;
        item.AmmoType = AmmoTypes::mm9;
        GameObject& container = runner.GetScene().CreateGameObject("mm9");
        container.GetTransform().SetParent(&ammo.GetTransform(), false);
        container.AddComponent<JointAmmoContainer>().GameItemAmmo = &item;
        ShopManager::SetBIValue(210, 40);
        hero = Instantiate("Player", Vector3(0, 0, 0), Quaternion::Identity);
        player = hero->GetComponent<Player>();
        runner.Step();
        pistol = &Arm(*player);
        pistol->AmmoType = AmmoTypes::mm9;
        pistol->AmmoCartridgeCapacity = 12;
        runner.Step();
    }

    PlayerManager* manager = nullptr;
    GameObject* hero = nullptr;
    Player* player = nullptr;
    RangedWeapon* pistol = nullptr;
};

TEST_F(RangedWeaponPlayerTest, TheDefaultModelsReloadAndDischargeStoreTheReserve)
{
    ASSERT_EQ(manager->DefaulPlayer.Get(), player);
    pistol->Init(); // an empty cartridge fills at once
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 28);

    pistol->DeInit();
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 40);

    manager->DefaulPlayer = nullptr; // another model now
    pistol->Init();
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 40) << "only the default model saves";
}

// Getting into a car hides the weapon, which stops a reload under way; leaving finishes it.
TEST_F(RangedWeaponPlayerTest, AReloadStoppedByHidingFinishesOnLeaving)
{
    WeaponController& weapons = *hero->GetComponent<WeaponController>();
    weapons.CurrentWeapon = pistol;
    pistol->Init();
    pistol->SetAmmoInCartridgeCount(0);
    ASSERT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Recharge);

    weapons.HideWeapon();
    runner.Step(20, 0.1f);
    weapons.ShowWeapon();
    EXPECT_TRUE(pistol->IsRecharging) << "the stopped routine left the reload open";
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);

    weapons.CheckReloadOnWakeUp();
    EXPECT_FALSE(pistol->IsRecharging);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Shoot);
}
} // namespace
