/*
 * Drives guns through a headless scene with aiming, pools, physics and effects in place, and
 * checks rounds, states and victims. Most tests adjust the gun's fields, call Ready and then fire;
 * the order matters, because start-up reads ScatterAngle and Init may fill the cartridge. Hits by
 * the basic gun are recorded through InflictDamageEvent instead of being dealt. Two derived
 * fixtures add a hero with a stored reserve and a launcher with pooled templates, while the
 * minigun and the energy guns are built inside their own tests.
 */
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
#include "game/economy/StatsManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/EnergyAmmoRangedWeapon.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/HomingProjectile.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/MinigunRangedWeapon.h"
#include "game/weapons/RangeWeaponProjectile.h"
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
        // Level with the guns and behind them, so the line of sight down +z runs through the
        // muzzle.
        view.GetTransform().SetPosition(Vector3(0, 1, -2));
        Camera& camera = view.AddComponent<Camera>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        aiming->Camera = &camera;
        gunman = &runner.GetScene().CreateGameObject("Gunman").AddComponent<HitEntity>();
        gunman->Faction = Faction::Gang;
        gun = &Arm(*gunman);
    }

    // Hangs a gun with its own muzzle on the holder. The gun has neither started nor been bound
    // yet: the caller still has to step the runner and call Init.
    RangedWeapon& Arm(HitEntity& holder)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Gun");
        object.GetTransform().SetParent(&holder.GetTransform(), false);
        object.GetTransform().SetLocalPosition(Vector3(0, 1, 0.5f));
        // The name matters, because OnStart looks the muzzle up by it.
        GameObject& muzzle = runner.GetScene().CreateGameObject("Muzzle");
        muzzle.GetTransform().SetParent(&object.GetTransform(), false);
        RangedWeapon& weapon = object.AddComponent<RangedWeapon>();
        weapon.Damage = 20.0f;
        // Tests that fire in a row step 0.15 s between shots to get past this cooldown.
        weapon.AttackDelay = 0.1f;
        weapon.AttackDistance = 100.0f;
        weapon.AmmoCartridgeCapacity = 30;
        weapon.Tracer = &object; // any object stands for the trace template here
        // Adds one entry for each pellet that hits, so the same target may appear several times.
        weapon.InflictDamageEvent.Set([this](Weapon&, HitEntity*, HitEntity& victim, const Vector3&,
                                             const Vector3&, float) { victims.push_back(&victim); });
        return weapon;
    }

    HitEntity& Target(const Vector3& position, const Vector3& size = Vector3(4, 4, 1))
    {
        HitEntity& entity = MakeBox(runner, "Target", position, size).AddComponent<HitEntity>();
        // The gunman's gang treats civilians as enemies, and ReportShot passes on a hit only for
        // an enemy.
        entity.Faction = Faction::Civilian;
        return entity;
    }

    // Starts and binds the gun, as its holder does.
    void Ready(int cartridge, int reserve)
    {
        // The step runs the gun's start-up, which Init relies on. The counts come after Init
        // because it reloads an empty cartridge at once, and the physics step comes last so that
        // the rays meet the boxes where they now stand.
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
    // The question itself starts the reload, as the cartridge is empty and the reserve is not.
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    EXPECT_TRUE(gun->IsRecharging);
    // Nine steps make 0.9 s, just short of the default RechargeDelay of 1 s; the three further
    // steps below pass it.
    runner.Step(9, 0.1f);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge) << "a reload takes its whole second";
    runner.Step(3, 0.1f);
    // The cartridge has room for 30, but the reserve holds only 5, so all of it moves.
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(gun->Reserve(), 0);
    EXPECT_EQ(gun->AmmoCountText(), "5 / 0");

    for (int shot = 0; shot < 5; ++shot)
    {
        gun->Attack(gunman, Vector3::Forward);
        runner.Step(1, 0.15f);
    }
    EXPECT_EQ(gun->AmmoCount(), 0);
    // The last cooldown has run out by now, so Idle comes from the empty reserve and not from the
    // delay.
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun->IsRecharging) << "a dry gun starts no reload";
}

TEST_F(RangedWeaponTest, InfiniteRoundsFillTheCartridgeForFree)
{
    gun->IsFiniteAmmo = false;
    // Init fills the cartridge at once, and Ready then sets it to 0, so the test goes through the
    // timed reload.
    Ready(0, 7);
    ASSERT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    runner.Step(12, 0.1f);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 30);
    // Thirty rounds appeared without touching the 7, and the text leaves the reserve out.
    EXPECT_EQ(gun->Reserve(), 7);
    EXPECT_EQ(gun->AmmoCountText(), "30");
}

TEST_F(RangedWeaponTest, AShotgunCastsEachPelletForOneRound)
{
    gun->RangedWeaponType = RangedWeaponType::Shotgun;
    // Set before Ready, since the scatter radius is worked out at start-up.
    gun->ScatterAngle = 6.0f;
    // At 6 degrees a pellet strays by about 1 m over this range, so a wall 20 m wide catches every
    // one.
    Target(Vector3(0, 1, 10), Vector3(20, 20, 1));
    // A fixed seed makes the pellets fall the same way on every run.
    Random::Global().SetSeed(7);
    Ready(6, 0);

    gun->Attack(gunman, Vector3::Forward);

    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    // Eight is the default ShotgunBulletsCount, and each pellet reports the same wall once.
    EXPECT_EQ(victims.size(), 8u);
    EXPECT_EQ(effects->LastTraceSFX().Count, 8);
}

TEST_F(RangedWeaponTest, ARefusedShotCostsNothing)
{
    HitEntity& target = Target(Vector3(0, 1, 10));
    Ready(3, 0);
    // The cast picks the overload that takes a victim, which returns before a round is spent.
    gun->Attack(gunman, static_cast<HitEntity*>(nullptr));
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 3) << "no victim, no shot";

    gun->Attack(gunman, &target);
    // No time passes between the two calls, so the state is Idle and the second costs nothing: 3
    // rounds become 2, with one victim.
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
    // Lets the destruction take effect, so that the service is gone when the gun asks for it.
    runner.Step();
    gun->Attack(gunman);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
    EXPECT_TRUE(victims.empty());
}

TEST_F(RangedWeaponTest, NoScatterConeNoScatter)
{
    Ready(3, 0);
    // The angle is left at 0, so each call returns before it draws a random number.
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_EQ(gun->GetScatterVector(), Vector3::Zero);
}

TEST_F(RangedWeaponTest, TheScatterAtThePlayerLastsOnlyForShotsAtHim)
{
    gun->ScatterAngle = 0.5f; // a tight cone, far below the spread at a distant player
    // A player standing still 80 away gets a spread of 1 * 0.8 / 40 = 0.02 with the default sector
    // size of 100. The gun's cone of 0.5 degrees reaches only about 0.0087, so the limit of 0.01
    // tells the two apart.
    GameObject& hero = *Instantiate("Player", Vector3(0, 0, 80), Quaternion::Identity);
    Player& player = *hero.GetComponent<Player>();
    player.Initialization(true);
    HitEntity& other = Target(Vector3(0, 1, 10));
    Ready(30, 0);

    gun->Attack(gunman, &player);
    float atPlayer = 0;
    // The largest of several draws is kept, because a single draw from the cone may fall anywhere
    // down to zero.
    for (int draw = 0; draw < 20; ++draw)
        atPlayer = std::max(atPlayer, gun->GetScatterVector().Magnitude());
    runner.Step(1, 0.15f);
    // A victim who is not the player clears the flag, which brings the cone back.
    gun->Attack(gunman, &other);
    float atOther = 0;
    for (int draw = 0; draw < 20; ++draw)
        atOther = std::max(atOther, gun->GetScatterVector().Magnitude());

    EXPECT_GT(atPlayer, 0.01f);
    // The margin allows for rounding in the sine, the cosine and the magnitude.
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
    // Nothing was assigned and the object has no child of that name, so the lookup fails and
    // start-up carries on.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Muzzle"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no game camera"));
    // With no parts listed, the gun's own object becomes the single entry.
    EXPECT_EQ(bare.WeaponObjects.size(), 1u);
}

// The hero with a 9 mm reserve: only the model placed in the scene saves its rounds.
class RangedWeaponPlayerTest : public RangedWeaponTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: it sets up the profile store, the scene and the aiming
        // that the hero and his pistol need.
        RangedWeaponTest::SetUp();
        manager = &runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        GameObject& ammo = runner.GetScene().CreateGameObject("AmmoManager");
        ammo.AddComponent<AmmoManager>();
        GameItemAmmo& item = runner.GetScene().CreateGameObject("9 mm").AddComponent<GameItemAmmo>();
        // This number links the item to its stored count, so the tests read the saved reserve
        // under 210.
        item.ID = 210;
        item.AmmoType = AmmoTypes::mm9;
        GameObject& container = runner.GetScene().CreateGameObject("mm9");
        container.GetTransform().SetParent(&ammo.GetTransform(), false);
        container.AddComponent<JointAmmoContainer>().GameItemAmmo = &item;
        // Stored before the first step, so the container has its 40 rounds by the time the pistol
        // is bound.
        ShopManager::SetBIValue(210, 40);
        hero = Instantiate("Player", Vector3(0, 0, 0), Quaternion::Identity);
        player = hero->GetComponent<Player>();
        // Starts the managers and the hero before he is armed; the second step below starts the
        // pistol. Init is left to the tests.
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
    // Saving depends on this match, so the counts below would mean nothing without it.
    ASSERT_EQ(manager->DefaulPlayer.Get(), player);
    pistol->Init(); // an empty cartridge fills at once
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
    // Of the 40 rounds 12 went into the cartridge, and the remaining 28 were saved.
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 28);

    pistol->DeInit();
    // The 12 unused rounds went back, so 28 + 12 are stored again.
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 40);

    manager->DefaulPlayer = nullptr; // another model now
    // This moves 12 rounds into the cartridge as before, but the stored number stays as it was.
    pistol->Init();
    EXPECT_EQ(ShopManager::GetBIValue(210, false), 40) << "only the default model saves";
}

// Getting into a car hides the weapon, which stops a reload under way; leaving finishes it.
TEST_F(RangedWeaponPlayerTest, AReloadStoppedByHidingFinishesOnLeaving)
{
    WeaponController& weapons = *hero->GetComponent<WeaponController>();
    weapons.CurrentWeapon = pistol;
    pistol->Init();
    // Emptied after Init has filled it, so the next question starts a timed reload.
    pistol->SetAmmoInCartridgeCount(0);
    ASSERT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Recharge);

    weapons.HideWeapon();
    // Two seconds are twice the reload time, so a routine still alive would have finished.
    runner.Step(20, 0.1f);
    weapons.ShowWeapon();
    EXPECT_TRUE(pistol->IsRecharging) << "the stopped routine left the reload open";
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);

    // Completes the open reload at once, without another wait, and takes 12 rounds from the 28
    // left in reserve.
    weapons.CheckReloadOnWakeUp();
    EXPECT_FALSE(pistol->IsRecharging);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Shoot);
}
} // namespace

namespace
{
// Asks its minigun for the state every physics step, as the holder's driver does while fire is held.
class TriggerHolder : public Component
{
public:
    // Has to be set before the first physics step, as the state is asked for without a null test.
    MinigunRangedWeapon* gun = nullptr;
    int queries = 0;
    RangedAttackState last = RangedAttackState::None;

protected:
    void OnFixedUpdate() override
    {
        last = gun->GetRangedAttackState();
        ++queries;
    }
};

TEST_F(RangedWeaponTest, AMinigunSpinsUpForFiveHundredStepsBeforeItsFirstShot)
{
    GameObject& object = runner.GetScene().CreateGameObject("Minigun");
    MinigunRangedWeapon& minigun = object.AddComponent<MinigunRangedWeapon>();
    // The gun's own transform serves as the muzzle, so start-up has no child to look for.
    minigun.Muzzle = &object.GetTransform();
    minigun.AttackDistance = 50.0f;
    minigun.AttackDelay = 0.05f;
    minigun.AmmoCartridgeCapacity = 100;
    GameObject& barrel = runner.GetScene().CreateGameObject("Barrel");
    barrel.GetTransform().SetParent(&object.GetTransform(), false);
    minigun.RotatedObject = &barrel;
    minigun.RotationAxisY = &object.GetTransform();
    // Loaded by hand, because this test never calls Init.
    minigun.SetAmmoInCartridgeCount(100);
    TriggerHolder& holder = object.AddComponent<TriggerHolder>();
    holder.gun = &minigun;

    // At 0.02 s a step this makes 9.9 s, five steps short of the spin-up, so the gun still answers
    // Idle.
    runner.StepPhysics(495);
    EXPECT_EQ(holder.last, RangedAttackState::Idle);
    EXPECT_LT(minigun.CurrentRotateSpeed(), minigun.RotateToShooting);
    runner.StepPhysics(10); // 10 s of trigger at 0.02 s a step, then one cooldown
    EXPECT_GT(minigun.CurrentRotateSpeed(), minigun.RotateToShooting);
    EXPECT_EQ(holder.last, RangedAttackState::Shoot);
    EXPECT_NE(barrel.GetTransform().GetRotation(), Quaternion::Identity) << "the barrel turns";

    // Putting the gun away stops the barrel at once, so the next use has to spin up from rest.
    minigun.DeInit();
    EXPECT_EQ(minigun.CurrentRotateSpeed(), 0.0f);
}

TEST_F(RangedWeaponTest, AnEnergyGunCountsStaminaAndHoldsFireAtAFriend)
{
    GameObject& hero = *Instantiate("Player", Vector3(0, 0, 40), Quaternion::Identity);
    Player& player = *hero.GetComponent<Player>();
    // At 2 a shot this makes 3.95 shots, so the 3 expected below shows that the rest is cut off
    // and not rounded up.
    player.stats->stamina.Current = 7.9f;
    GameObject& object = runner.GetScene().CreateGameObject("Laser");
    object.GetTransform().SetParent(&hero.GetTransform(), false);
    EnergyAmmoRangedWeapon& laser = object.AddComponent<EnergyAmmoRangedWeapon>();
    laser.Muzzle = &object.GetTransform();
    laser.EnergyPerShot = 2.0f;
    laser.AttackDistance = 50.0f;
    runner.Step();
    laser.Init();
    EXPECT_EQ(laser.AmmoInCartridgeCount(), 3);
    // A bare number: the text of an energy gun has no reserve part.
    EXPECT_EQ(laser.AmmoCountText(), "3");

    // An NPC of the hero's own side, with the hero in its sights.
    gunman->Faction = Faction::Player;
    GameObject& npcGun = runner.GetScene().CreateGameObject("NpcLaser");
    npcGun.GetTransform().SetParent(&gunman->GetTransform(), false);
    npcGun.GetTransform().SetLocalPosition(Vector3(0, 1, 0.5f));
    EnergyAmmoRangedWeapon& npcLaser = npcGun.AddComponent<EnergyAmmoRangedWeapon>();
    npcLaser.Muzzle = &npcGun.GetTransform();
    // Longer than the 40 to the hero, so he is within the beam's reach.
    npcLaser.AttackDistance = 50.0f;
    runner.Step();
    npcLaser.Init();
    // Given after Init. An NPC has no stamina to count, so its gun goes by this number.
    npcLaser.SetAmmoInCartridgeCount(5);
    runner.StepPhysics();
    EXPECT_EQ(npcLaser.GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    // Five units aside take him off the line of fire; the physics step that follows lets the rays
    // see the move.
    hero.GetTransform().SetPosition(Vector3(5, 0, 40));
    runner.StepPhysics();
    EXPECT_EQ(npcLaser.GetRangedAttackState(), RangedAttackState::Shoot);
    npcLaser.Attack(gunman, Vector3::Forward);
    EXPECT_EQ(npcLaser.AmmoInCartridgeCount(), 5) << "an NPC's beam is free";
}

// A launcher, its rocket and the rocket's blast, each a pooled template of its own.
class RangedWeaponLauncherTest : public RangedWeaponTest
{
protected:
    void SetUp() override
    {
        RangedWeaponTest::SetUp();
        GameObject& blastObject = runner.GetScene().CreateGameObject("Blast");
        // The templates are kept inactive so that they take no part in the scene themselves; only
        // their pooled copies fly and burst.
        blastObject.SetActive(false);
        Explosion& blast = blastObject.AddComponent<Explosion>();
        blast.MaxDamage = 30.0f;
        blast.AffectedLayerMask = "Shooting";
        GameObject& rocketObject = runner.GetScene().CreateGameObject("Rocket");
        rocketObject.SetActive(false);
        rocketObject.AddComponent<SphereCollider>().SetRadius(0.1f);
        // Without gravity the rocket holds its line to the far wall.
        rocketObject.AddComponent<Rigidbody>().SetUseGravity(false);
        rocket = &rocketObject.AddComponent<HomingProjectile>();
        // Equal to the launcher's Damage below on purpose of the sums: a point-blank hit reads
        // this value, a flying rocket gets the launcher's, and both deal 50.
        rocket->ProjectileDamage = 50.0f;
        // Handed to the blast when it is set off, so the expected totals count 30 for it.
        rocket->ExplosionDamage = 30.0f;
        rocket->ExplosionRange = 3.0f;
        rocket->ExplosionPrefab = &blastObject;
        GameObject& launcherObject = runner.GetScene().CreateGameObject("Launcher");
        launcherObject.GetTransform().SetParent(&gunman->GetTransform(), false);
        launcherObject.GetTransform().SetLocalPosition(Vector3(0, 1, 0.2f));
        launcher = &launcherObject.AddComponent<RangeWeaponProjectile>();
        launcher->Damage = 50.0f; // the rocket's direct hit
        launcher->Muzzle = &launcherObject.GetTransform();
        launcher->AttackDistance = 100.0f;
        launcher->Projectile = rocket;
        runner.Step();
        launcher->Init();
        // Follows Init, which would otherwise meet the cartridge and the reserve in their own
        // state; each test starts with 3 rounds.
        launcher->SetAmmoInCartridgeCount(3);
    }

    int RocketsInFlight() { return pools().GetItemInUseCount(); }
    PoolManager& pools() { return PoolManager::Instance(); }

    HomingProjectile* rocket = nullptr;
    RangeWeaponProjectile* launcher = nullptr;
};

TEST_F(RangedWeaponLauncherTest, AWallAtPointBlankTakesTheRocketsDamageAndBlastAtOnce)
{
    // The camera 2.3 m behind it, the shot's origin at the gunman's gun height 0.3 m before it.
    HitEntity& wall = Target(Vector3(0, 1, 0.4f), Vector3(6, 6, 0.2f));
    // Enough health to outlast the 80 points, so the loss can be read in full.
    wall.Health->Setup(200, 200);
    runner.StepPhysics();

    launcher->Attack(gunman);

    EXPECT_EQ(launcher->AmmoInCartridgeCount(), 2);
    EXPECT_EQ(RocketsInFlight(), 0) << "no rocket flies";
    // 200 should drop to about 120; the margin of 1 leaves room for a blast a little below its
    // full strength.
    EXPECT_NEAR(200.0f - wall.Health->Current, 50.0f + 30.0f, 1.0f) << "the rocket's own hit, then its blast";
}

TEST_F(RangedWeaponLauncherTest, AFarWallGetsARocketThatBurstsOnContact)
{
    HitEntity& wall = Target(Vector3(0, 1, 20), Vector3(20, 20, 1));
    wall.Health->Setup(200, 200);
    runner.StepPhysics();

    launcher->Attack(gunman);
    EXPECT_EQ(RocketsInFlight(), 1);
    // Fifty steps are 1 s. At the default speed of 50 the rocket covers the 19 m or so to the wall
    // in about 0.4 s, which leaves time for the burst.
    runner.StepPhysics(50);

    EXPECT_EQ(RocketsInFlight(), 0) << "back in its pool after the contact";
    // Below 150 means that the blast added its share to the direct hit of 50.
    EXPECT_LT(wall.Health->Current, 200.0f - 50.0f);
}

TEST_F(RangedWeaponLauncherTest, AHomingShotAtItsOwnHolderSpendsARoundAndFiresNothing)
{
    // Holder and target are the same entity, which is noticed only after the round is spent: 3
    // become 2.
    launcher->HomingAttack(gunman, gunman);
    EXPECT_EQ(launcher->AmmoInCartridgeCount(), 2);
    EXPECT_EQ(RocketsInFlight(), 0);
}
} // namespace
