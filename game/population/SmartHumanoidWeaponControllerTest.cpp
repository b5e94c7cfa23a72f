/*
 * Drives the weapon controller through a headless scene, from taking up a weapon set to putting it
 * away. The fixture's constructor fills inactive templates, and the tests work on pooled copies of
 * them, so a test that needs a different template alters it before taking its copy. The first
 * tests hand the copy to Init themselves and read back the current weapon, the attack state or the
 * weapon objects. The death tests let the NPC's smart controller do this, kill the NPC through its
 * status and tell from the logged error whether bullets were asked for.
 */
#include "game/population/SmartHumanoidWeaponController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/WeaponForSmartHumanoidNPC.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A gangster whose weapon set template holds fists and a pistol, and a weapon controller that
// borrows a copy of it for him.
class SmartWeaponsTest : public testing::Test
{
protected:
    SmartWeaponsTest()
    {
        // The walker and the set are templates, so both stay inactive in the scene.
        walker.SetActive(false);
        npc.StatusNpc = &status;
        npc.SpecificNpcLinks = &links;
        set.SetActive(false);
        set.AddComponent<WeaponForSmartHumanoidNPC>();
        fists = &Child("Fists").AddComponent<MeleeWeapon>();
        fists->Archetype = WeaponArchetype::Melee;
        GameObject& pistolObject = Child("Pistol");
        // The muzzle hangs under the pistol before the RangedWeapon is added, so the component has
        // its child from the start.
        runner.GetScene().CreateGameObject("Muzzle").GetTransform().SetParent(&pistolObject.GetTransform(), false);
        pistol = &pistolObject.AddComponent<RangedWeapon>();
        pistol->Archetype = WeaponArchetype::Ranged;
        // The reserve from which the test of a set taken again counts.
        pistol->AmmoOutOfCartridgeCount = 36;
        pistol->RangedFireDistanceNPC = 12.0f;
        links.UsingWeapons = &set;
    }

    GameObject& Child(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetParent(&set.GetTransform(), false);
        return object;
    }

    // Hands out a copy of the walker as the template stands at this moment. The component is
    // dereferenced unchecked, so the template must carry a BaseNPC.
    BaseNPC& Take() { return *pools.GetFromPool(walker, Vector3::Zero, Quaternion::Identity).GetComponent<BaseNPC>(); }

    // Looks among the weapons the controller holds, not at the template's pistol. It finds the gun
    // whether or not it is the current weapon, and gives null once the controller has let go of
    // its set.
    RangedWeapon* Gun() const
    {
        for (const Ref<Weapon>& held : weapons.Weapons)
            if (auto* gun = dynamic_cast<RangedWeapon*>(held.Get()))
                return gun;
        return nullptr;
    }

    // Comes first because members are initialised in the order of declaration, and those below
    // create their objects in its scene.
    HeadlessRunner runner;
    // The process id keeps the stores of test processes running side by side apart.
    TestProfileStore store{"smart-weapons-" + std::to_string(::getpid())};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& walker = runner.GetScene().CreateGameObject("Gangster");
    BaseNPC& npc = walker.AddComponent<BaseNPC>();
    BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
    SpecificNPCLinks& links = walker.AddComponent<SpecificNPCLinks>();
    GameObject& set = runner.GetScene().CreateGameObject("PistolSet");
    MeleeWeapon* fists = nullptr;
    RangedWeapon* pistol = nullptr;
    SmartHumanoidWeaponController& weapons =
        runner.GetScene().CreateGameObject("Weapons").AddComponent<SmartHumanoidWeaponController>();
};

// The fists come first in the set, yet Init must put the gun in hand: the order of the children
// does not decide.
TEST_F(SmartWeaponsTest, TakesTheGunFirstAndSwitchesByArchetypeWhileItHasAmmunition)
{
    weapons.Init(Take());
    ASSERT_EQ(weapons.Weapons.size(), 2u);
    ASSERT_NE(weapons.CurrentWeapon(), nullptr);
    EXPECT_TRUE(weapons.CurrentIs(WeaponArchetype::Ranged));
    EXPECT_TRUE(weapons.CurrentWeapon()->GetGameObject().IsActiveSelf());

    EXPECT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_TRUE(weapons.CurrentIs(WeaponArchetype::Melee));
    EXPECT_FALSE(Gun()->GetGameObject().IsActiveSelf()) << "only the current weapon shows";

    // Reserve and cartridge are both emptied, so the gun has no round left from either.
    Gun()->AmmoOutOfCartridgeCount = 0;
    Gun()->SetAmmoInCartridgeCount(0);
    EXPECT_FALSE(weapons.HaveWeaponWithArchetype(WeaponArchetype::Ranged));
    EXPECT_FALSE(weapons.ActivateWeaponByType(WeaponArchetype::Ranged)) << "an empty gun is passed over";
    EXPECT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Melee)) << "the current archetype succeeds";
}

// Spends the reserve down to 3, gives the set back and takes one again. A count carried over would
// show as 3 or less, well under the 35 asked for.
TEST_F(SmartWeaponsTest, ASetTakenAgainStartsWithItsFirstReserves)
{
    BaseNPC& first = Take();
    weapons.Init(first);
    Gun()->AmmoOutOfCartridgeCount = 3;
    weapons.DeInit();
    EXPECT_TRUE(weapons.Weapons.empty());

    weapons.Init(Take());
    ASSERT_NE(Gun(), nullptr);
    // One round may have gone from the reserve into the cartridge, so both 36 and 35 pass.
    EXPECT_GE(Gun()->AmmoOutOfCartridgeCount, 35) << "the 36 of the template, less what the cartridge took";
}

TEST_F(SmartWeaponsTest, AHiddenGunComesBackAsTheCurrentWeapon)
{
    weapons.Init(Take());
    // Kept as a reference because the controller no longer leads to the gun after DeInit, while
    // the last check still looks at it.
    Weapon& gun = *weapons.CurrentWeapon();
    weapons.HideWeapon();
    EXPECT_FALSE(gun.GetGameObject().IsActiveSelf());
    EXPECT_EQ(weapons.CurrentWeapon(), &gun) << "hidden, it is still the one in hand";
    weapons.ShowWeapon();
    EXPECT_TRUE(gun.GetGameObject().IsActiveSelf());
    weapons.DeInit();
    weapons.HideWeapon(); // empty-handed: nothing to hide
    EXPECT_FALSE(gun.GetGameObject().IsActiveSelf()) << "put away with its set";
}

TEST_F(SmartWeaponsTest, TheAttackStateFollowsTheWeaponAndTheAttackRequest)
{
    weapons.Init(Take());
    runner.Step();
    // The state comes back by reference, so each one is checked before the next call can change
    // it.
    const AttackState& idle = weapons.UpdateAttackState(false);
    EXPECT_EQ(idle.RangedWeaponType, Gun()->RangedWeaponType) << "the animator holds the right gun";
    EXPECT_FALSE(idle.Aim);
    EXPECT_FALSE(idle.CanAttack);
    EXPECT_EQ(idle.MeleeAttackState, MeleeAttackState::None);

    const AttackState& aiming = weapons.UpdateAttackState(true);
    EXPECT_TRUE(aiming.Aim);
    // Whether the gun is ready to fire on this very call is left open; the test only ties
    // CanAttack to the Shoot state.
    EXPECT_EQ(aiming.CanAttack, aiming.RangedAttackState == RangedAttackState::Shoot);

    ASSERT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    const AttackState& melee = weapons.UpdateAttackState(true);
    EXPECT_FALSE(melee.Aim);
    EXPECT_EQ(melee.RangedWeaponType, RangedWeaponType::None);
    // Any melee state other than None and Idle counts as a blow, so CanAttack must agree with
    // that.
    EXPECT_EQ(melee.CanAttack,
              melee.MeleeAttackState != MeleeAttackState::None && melee.MeleeAttackState != MeleeAttackState::Idle);
}

TEST_F(SmartWeaponsTest, AModelWithoutASetLogsOneErrorAndFightsUnarmed)
{
    links.UsingWeapons = nullptr;
    BaseNPC& unarmed = Take();
    // The capture starts after the NPC is taken, so the count covers what Init logs and nothing
    // from the pool.
    LogCapture log;
    weapons.Init(unarmed);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(weapons.CurrentWeapon(), nullptr);
    // With no weapon at all the ammunition check still succeeds, while a switch to any archetype
    // asked for here fails.
    EXPECT_TRUE(weapons.CheckCurrentWeaponAmmoExist());
    EXPECT_FALSE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_FALSE(weapons.UpdateAttackState(true).CanAttack);
    weapons.DeInit();
}

TEST_F(SmartWeaponsTest, TheWeaponsEventsAnswerOnlyTheirCurrentHolder)
{
    weapons.Init(Take());
    HitEntity& victim = runner.GetScene().CreateGameObject("Victim").AddComponent<HitEntity>();
    victim.Health->Setup(100, 100);
    Weapon& gun = *weapons.CurrentWeapon();
    gun.Damage = 10.0f;
    // The event is raised by hand, with the holder's status as the attacker: 100 health less 10
    // damage leaves 90.
    gun.InflictDamageEvent.Invoke(gun, &status, victim, Vector3::Zero, Vector3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(victim.Health->Current, 90.0f);

    weapons.DeInit(); // back in the pool: the gun no longer answers this holder
    // The same call again. A listener left behind by DeInit would bring the victim down to 80.
    gun.InflictDamageEvent.Invoke(gun, &status, victim, Vector3::Zero, Vector3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(victim.Health->Current, 90.0f);
}

// Remembers how its NPC's status stood when it came up.
class StatusAtInit : public SmartHumanoidController
{
public:
    void Init(BaseNPC& npc) override
    {
        // The base goes first, so the status is read after the controller's own setup.
        SmartHumanoidController::Init(npc);
        aliveAtInit.push_back(!npc.StatusNpc->Dead && npc.StatusNpc->Health->Current > 0.0f);
    }
    // Static, because the tests run on pooled copies of the controller: what each copy sees
    // gathers in one place.
    static std::vector<bool> aliveAtInit;
};
std::vector<bool> StatusAtInit::aliveAtInit;

// Gives the walker template two controllers to change between, a plain one and a smart one with a
// weapon controller of its own.
class SmartWeaponsDeathTest : public SmartWeaponsTest
{
protected:
    SmartWeaponsDeathTest()
    {
        GameObject& fight = runner.GetScene().CreateGameObject("Fight");
        fight.SetActive(false);
        smart = &fight.AddComponent<StatusAtInit>();
        GameObject& hands = runner.GetScene().CreateGameObject("Hands");
        // As a child of the fight, the weapon controller belongs to the same hierarchy as the
        // smart controller that refers to it.
        hands.GetTransform().SetParent(&fight.GetTransform(), false);
        smart->WeaponController = &hands.AddComponent<SmartHumanoidWeaponController>();
        GameObject& quiet = runner.GetScene().CreateGameObject("Quiet");
        quiet.SetActive(false);
        npc.Controllers = {{NPCControllerType::Simple, &quiet.AddComponent<BaseControllerNPC>()},
                           {NPCControllerType::Smart, smart}};
        status.Health->Max = 100.0f;
        // The list outlives a single test, so entries of an earlier one would spoil the count in
        // the next.
        StatusAtInit::aliveAtInit.clear();
    }

    StatusAtInit* smart = nullptr;
};

// No bullets prefab is set up here, so the error about it is the sign that the dying NPC tried to
// leave some. With the fists in hand the same death must not log it.
TEST_F(SmartWeaponsDeathTest, AKilledGunmanAsksForHisBulletsAndAFistFighterForNothing)
{
    for (bool gunman : {true, false})
    {
        BaseNPC& taken = Take();
        taken.ChangeController(NPCControllerType::Smart); // alarmed on the street
        auto& copy = *taken.CurrentController()->As<SmartHumanoidController>();
        if (!gunman)
        {
            ASSERT_TRUE(copy.WeaponController->ActivateWeaponByType(WeaponArchetype::Melee));
        }
        // Starts only now, so an error logged while the NPC was taken or armed cannot pass for one
        // logged at its death.
        LogCapture log;
        taken.StatusNpc->Die();
        EXPECT_EQ(log.Contains(LogLevel::Error, "Bullets prefab not assigned!"), gunman);
    }
}

// A gang spawned to fight takes its smart controller while the pool brings the NPC up: the status,
// coming up, must not drop the death listener the controller has just added, in any life of the copy.
TEST_F(SmartWeaponsDeathTest, AGunmanSpawnedAlreadySmartLeavesHisBulletsInEveryLife)
{
    // Set on the template before the first copy is taken, so the NPC comes up with the smart
    // controller and no ChangeController call.
    npc.QuietControllerType = NPCControllerType::Smart;
    // The first life ends with the copy back in its pool, so the second can meet an NPC that has
    // already died once.
    for (int life = 0; life < 2; ++life)
    {
        BaseNPC& taken = Take();
        ASSERT_EQ(taken.CurrentControllerType(), NPCControllerType::Smart);
        LogCapture log;
        taken.StatusNpc->Die();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Bullets prefab not assigned!")) << "life " << life;
        EXPECT_FALSE(taken.GetGameObject().IsActiveSelf()) << "back in its pool";
    }
    // Exactly two entries, both true: a missing or extra Init fails this as surely as a dead NPC
    // does.
    EXPECT_EQ(StatusAtInit::aliveAtInit, std::vector<bool>(2, true)) << "the controller meets a living NPC";
}
} // namespace
