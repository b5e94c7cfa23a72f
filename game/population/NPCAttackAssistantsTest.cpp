/*
 * Drives the two attack behaviours through an Animator stepped frame by frame and looks at what
 * reaches the weapons. The fixture wires an inactive gangster template to a weapon set and two
 * controllers. TakeSmart takes a copy from the pool, gives its animator CombatDocument and
 * switches it to the smart controller, whose weapons the states then bind to. The tests set
 * animator parameters, step the runner and read the gun's recorded shots or the bat's
 * lastAttackTime.
 */
#include "game/population/NPCMeleeHitAssistant.h"
#include "game/population/NPCShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SmartHumanoidWeaponController.h"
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
// Keeps every shot asked of it, with its owner and victim, and fires none.
class CountingGun : public RangedWeapon
{
public:
    using RangedWeapon::Attack;
    // The using-declaration above keeps the base's other Attack overloads callable, since
    // declaring this one alone would hide them.
    void Attack(HitEntity* owner, HitEntity* victim) override { shots.push_back({owner, victim}); }
    // Oldest first, so front entries belong to the first updates and back() is the latest shot.
    std::vector<std::pair<HitEntity*, HitEntity*>> shots;
};

// Upper body "Hold" ⇄ "Shoot" (looping, 1 s at "ShootSpeed") on "RangedWeaponShoot"; base layer
// "Idle" → "Punch" (0.5 s, back at its end) on "DoMelee".
constexpr const char* CombatDocument = R"({
  "parameters": [{"name": "ShootSpeed", "type": "Float", "default": 1},
                 {"name": "RangedWeaponShoot", "type": "Bool"}, {"name": "DoMelee", "type": "Bool"},
                 {"name": "Melee", "type": "Int"}],
  "layers": [
    {"name": "Base", "entry": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true,
       "transitions": [{"to": "Punch", "duration": 0, "conditions": [{"parameter": "DoMelee", "mode": "If"}]}]},
      {"name": "Punch", "length": 0.5, "behaviours": [{"type": "NPCMeleeHitAssistant"}],
       "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1.0}]}]},
    {"name": "UpperBody", "entry": "Hold", "states": [
      {"name": "Hold", "length": 1, "loop": true,
       "transitions": [{"to": "Shoot", "duration": 0,
                        "conditions": [{"parameter": "RangedWeaponShoot", "mode": "If"}]}]},
      {"name": "Shoot", "length": 1, "loop": true, "speedParameter": "ShootSpeed",
       "behaviours": [{"type": "NPCShootingAssistant"}],
       "transitions": [{"to": "Hold", "duration": 0,
                        "conditions": [{"parameter": "RangedWeaponShoot", "mode": "IfNot"}]}]}]}]})";

// Gangsters whose set holds a counting gun and a bat that swings for "Melee" 3; their smart
// controller's weapons are what the animator's states reach.
class NPCAttackAssistantsTest : public testing::Test
{
protected:
    // The members further down are initialised before this body runs, so the pools, the walker and
    // its components already exist and only need linking.
    NPCAttackAssistantsTest()
    {
        // The template stays switched off; the tests act on copies taken from the pool.
        walker.SetActive(false);
        npc.StatusNpc = &status;
        npc.SpecificNpcLinks = &links;
        npc.NPCAnimator = &walker.AddComponent<Animator>();
        npc.QuietControllerType = NPCControllerType::Simple;

        set.SetActive(false);
        set.AddComponent<WeaponForSmartHumanoidNPC>();
        GameObject& gunObject = Child("Gun");
        runner.GetScene().CreateGameObject("Muzzle").GetTransform().SetParent(&gunObject.GetTransform(), false);
        CountingGun& gun = gunObject.AddComponent<CountingGun>();
        gun.Archetype = WeaponArchetype::Ranged;
        gun.AmmoOutOfCartridgeCount = 36;
        // Gives a "ShootSpeed" of 1 / 0.25 = 4, at which the one-second "Shoot" state lasts a
        // quarter of a second.
        gun.AttackDelay = 0.25f;
        MeleeWeapon& bat = Child("Bat").AddComponent<MeleeWeapon>();
        bat.MeleeAnimations = {{MeleeAttackState::PunchRight1, nullptr, 0.5f}};
        links.UsingWeapons = &set;

        GameObject& fight = runner.GetScene().CreateGameObject("Fight");
        fight.SetActive(false);
        SmartHumanoidController& smart = fight.AddComponent<SmartHumanoidController>();
        GameObject& hands = runner.GetScene().CreateGameObject("Hands");
        // The hands hang under the fight object, so the weapon controller belongs to the same
        // hierarchy as the smart controller that links to it.
        hands.GetTransform().SetParent(&fight.GetTransform(), false);
        smart.WeaponController = &hands.AddComponent<SmartHumanoidWeaponController>();
        GameObject& quiet = runner.GetScene().CreateGameObject("Quiet");
        quiet.SetActive(false);
        // Both kinds are needed: the last test sends a gangster to Simple to give up its smart
        // controller, then back to Smart for another.
        npc.Controllers = {{NPCControllerType::Simple, &quiet.AddComponent<BaseControllerNPC>()},
                           {NPCControllerType::Smart, &smart}};
    }

    GameObject& Child(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetParent(&set.GetTransform(), false);
        return object;
    }

    // The combat document goes in before the switch to Smart, and one frame runs, so the caller
    // gets a gangster whose animator is already playing and whose weapons can be asked for.
    BaseNPC& TakeSmart()
    {
        BaseNPC& taken = *pools.GetFromPool(walker, Vector3::Zero, Quaternion::Identity).GetComponent<BaseNPC>();
        taken.NPCAnimator->SetController(AnimatorControllerReader::Read(CombatDocument, "Combat"));
        taken.ChangeController(NPCControllerType::Smart);
        runner.Step(1, Frame);
        return taken;
    }

    // The NPC must be on its smart controller when this is called: neither the cast nor the link
    // is checked.
    static SmartHumanoidWeaponController& Weapons(const BaseNPC& taken)
    {
        return *taken.CurrentController()->As<SmartHumanoidController>()->WeaponController.Get();
    }

    // Valid while the gun is the weapon in hand; with the bat out the cast gives null.
    static CountingGun& Gun(const BaseNPC& taken) { return *dynamic_cast<CountingGun*>(Weapons(taken).CurrentWeapon()); }

    // Layer 1 is "UpperBody". The time counts whole loops too, so 1.5 means halfway through the
    // second one.
    static float ShootTime(const BaseNPC& taken)
    {
        return taken.NPCAnimator->GetCurrentAnimatorStateInfo(1).normalizedTime;
    }

    static constexpr float Frame = 0.02f;

    // Stays first: members are initialised in the order they are declared, and those below create
    // their objects in this runner's scene.
    HeadlessRunner runner;
    // The process id keeps the stores of test processes running side by side apart.
    TestProfileStore store{"npc-assistants-" + std::to_string(::getpid())};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& walker = runner.GetScene().CreateGameObject("Gangster");
    BaseNPC& npc = walker.AddComponent<BaseNPC>();
    BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
    SpecificNPCLinks& links = walker.AddComponent<SpecificNPCLinks>();
    GameObject& set = runner.GetScene().CreateGameObject("PistolBatSet");
    HitEntity& victim = runner.GetScene().CreateGameObject("Hero").AddComponent<HitEntity>();
};

TEST_F(NPCAttackAssistantsTest, ALoopingShotStateAsksOnceAtEntryThenOnEveryUpdatePastNineTenths)
{
    BaseNPC& gangster = TakeSmart();
    ASSERT_NE(Weapons(gangster).CurrentWeapon(), nullptr);
    // Records the victim without shooting: the count of one below leaves room just for the state's
    // own shot.
    Weapons(gangster).Attack(&victim);
    gangster.NPCAnimator->SetBool("RangedWeaponShoot", true);
    runner.Step(2, Frame); // in, then its first update
    EXPECT_FLOAT_EQ(gangster.NPCAnimator->GetFloat("ShootSpeed"), 4.0f) << "the gun's 0.25 s delay";
    ASSERT_EQ(Gun(gangster).shots.size(), 1u) << "the first update shoots";
    EXPECT_EQ(Gun(gangster).shots[0].first, gangster.StatusNpc.Get());
    EXPECT_EQ(Gun(gangster).shots[0].second, &victim);

    // At speed 4 a 0.02 s frame moves the state on by 0.08, so about a dozen frames pass 0.9. The
    // limit of 50 ends the loop if the state does not advance.
    for (int frame = 0; frame < 50 && ShootTime(gangster) <= 0.9f; ++frame)
        runner.Step(1, Frame);
    ASSERT_GT(ShootTime(gangster), 0.9f);
    EXPECT_EQ(Gun(gangster).shots.size(), 1u) << "nothing more before nine tenths";
    // The update that passed 0.9 cleared the flag after its own check, so shooting resumes with
    // the first of these five frames. The looping time stays above 0.9, which clears the flag
    // again after each shot: 1 + 5 = 6.
    runner.Step(5, Frame);
    EXPECT_EQ(Gun(gangster).shots.size(), 6u) << "past it, every update asks; the gun's delay keeps the rate";
}

TEST_F(NPCAttackAssistantsTest, AMeleeStateStartsItsBlowOncePerEntry)
{
    BaseNPC& gangster = TakeSmart();
    // A fresh gangster holds the gun, so the bat has to be taken in hand before its state plays.
    ASSERT_TRUE(Weapons(gangster).ActivateWeaponByType(WeaponArchetype::Melee));
    auto& bat = *dynamic_cast<MeleeWeapon*>(Weapons(gangster).CurrentWeapon());
    Animator& animator = *gangster.NPCAnimator.Get();

    // The second round shows that entering the state again allows a new blow.
    for (int entry = 0; entry < 2; ++entry)
    {
        // Set before "DoMelee", because the state reads the number on entry.
        animator.SetInteger("Melee", static_cast<int>(MeleeAttackState::PunchRight1));
        animator.SetBool("DoMelee", true);
        runner.Step(2, Frame);
        // Lowered while the punch still plays; left up, it would send "Idle" straight back into
        // "Punch".
        animator.SetBool("DoMelee", false);
        const float blow = bat.lastAttackTime;
        // The blow may fall on either of the two frames just stepped, hence a tolerance of two
        // frames.
        EXPECT_NEAR(blow, Time::CurrentTime(), 2 * Frame + 1e-4f) << "entry " << entry;
        animator.SetInteger("Melee", static_cast<int>(MeleeAttackState::PunchLeft1)); // read at entry only
        // Ten frames are 0.2 s, so the half-second punch is still playing and further updates do
        // reach the behaviour.
        runner.Step(10, Frame);
        EXPECT_EQ(bat.lastAttackTime, blow) << "one blow for entry " << entry;
        // With these the round comes to 32 frames, or 0.64 s: past the 0.5 s punch, so the next
        // round starts from "Idle".
        runner.Step(20, Frame); // the swing ends
    }
}

// A state keeps its binding across frames, not across a change of controller: the copy it was bound
// to may serve another gangster by then.
TEST_F(NPCAttackAssistantsTest, AfterItsControllerChangesAStateShootsWithTheNewOne)
{
    BaseNPC& first = TakeSmart();
    Animator& animator = *first.NPCAnimator.Get();
    // The state has to be entered once now, so that it holds a binding to this first controller
    // when the change comes.
    animator.SetBool("RangedWeaponShoot", true);
    runner.Step(2, Frame);
    // Back to "Hold", so that raising the parameter later enters the shooting state anew and binds
    // again.
    animator.SetBool("RangedWeaponShoot", false);
    runner.Step(1, Frame);
    SmartHumanoidController* copy = first.CurrentController()->As<SmartHumanoidController>();
    first.ChangeController(NPCControllerType::Simple);

    BaseNPC& second = TakeSmart();
    ASSERT_EQ(second.CurrentController(), copy) << "the pool hands the copy to the second gangster";
    // The first copy is in use by the second gangster, so the pool has to supply a different one.
    first.ChangeController(NPCControllerType::Smart);
    ASSERT_NE(first.CurrentController(), copy);
    // Taken just before the first gangster shoots, so the comparison covers that shot alone.
    const std::size_t secondsShots = Gun(second).shots.size();
    animator.SetBool("RangedWeaponShoot", true);
    runner.Step(2, Frame);

    EXPECT_EQ(Gun(second).shots.size(), secondsShots) << "the second gangster's gun is not the first's";
    ASSERT_FALSE(Gun(first).shots.empty());
    EXPECT_EQ(Gun(first).shots.back().first, first.StatusNpc.Get());
}
} // namespace
