/*
 * Drives a full hero rig in a headless scene and checks how his body takes knocks, turns into a
 * ragdoll, stands up again, plays footsteps and reports attacks. One fixture holds the scene, the
 * log capture, the hero and a player manager, and the tests move time on by stepping the runner.
 * Contacts, fling speeds and weapon states come from tables whose row names become the test names.
 * The ragdoll tests call the replacement directly and inspect the body that results.
 */
#include "game/character/Human.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerManager.h"
#include "game/population/RagdollDrowning.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

// Members are built in declaration order: the hero needs the runner, and the log capture already
// exists when he is built.
class HumanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hero already stands in the scene when the manager is added. The steps give it time
        // for its set-up, which later tests count on: the player's own ragdoll copy and the fists
        // in his hand.
        manager = &runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        runner.Step(5, Step);
    }

    // A contact as the physics world reports it to the hero.
    void Hit(Human& body, const char* layer, const Vector3& relativeVelocity, const Vector3& normal)
    {
        // The other object is really placed in the scene, because the contact needs a collider on
        // the wanted layer.
        GameObject& other = MakeSolid(runner, "Other", body.GetTransform().GetPosition() + Vector3(0, 1, 2),
                                      Vector3::One, layer);
        Collision collision;
        collision.collider = other.GetComponent<Collider>();
        collision.relativeVelocity = relativeVelocity;
        collision.contacts.push_back({body.GetTransform().GetPosition() + Vector3::Up, normal,
                                      body.GetComponent<Collider>(), collision.collider, 0.0f});
        ComponentHooks::CollisionEnter(body.GetGameObject(), collision);
    }

    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround hero{runner};
    PlayerManager* manager = nullptr;
};

struct ContactCase
{
    const char* name;
    bool player;       // the hero, or a body of the same kind that is not the player
    const char* layer; // of the other collider
    Vector3 relativeVelocity;
    Vector3 normal;
    float damage; // 0: not hurt and left standing
};

// Facing +z. A hit from behind comes along his forward axis.
const ContactCase ContactCases[] = {
    {"PlayerIgnoresASoftBigDynamicKnock", true, "BigDynamic", {0, 0, -4}, {0, 0, -1}, 0.0f},
    {"OthersFeelBigDynamicThreefold", false, "BigDynamic", {0, 0, -4}, {0, 0, -1}, 12.0f},
    {"FromBehindCountsTwice", true, "Default", {0, 0, 6}, {0, 0, 1}, 12.0f},
    {"BelowTheThresholdNothing", true, "Default", {0, 0, -9.5f}, {0, 0, -1}, 0.0f},
    {"AtTheThresholdHurtsAndKnocksDown", true, "Default", {0, 0, -10}, {0, 0, -1}, 10.0f},
    {"AgainstTheNormalStillHurtsNeverHeals", true, "Default", {0, 0, -11}, {0, 0, 1}, 11.0f},
};

class HumanContact : public HumanTest, public testing::WithParamInterface<ContactCase>
{
};

// Only the loss of health is compared, so the starting health does not matter. Factors apply
// before the threshold of 10: 4 m/s from a BigDynamic body costs a non-player 4 × 3 = 12, and 6
// m/s from behind costs 6 × 2 = 12, though both speeds are below 10. Without a factor 9.5 costs
// nothing and 10 costs 10.
TEST_P(HumanContact, HurtsByTheStrengthAndKnocksDownFromTen)
{
    Human* body = &hero.player;
    if (!GetParam().player)
    {
        // The same body with a plain humanoid in place of the player's component.
        HeroRig other(runner, Vector3(10, 0, 0));
        // The player's component goes before the plain one is added, so that a single body
        // component takes the contact.
        Object::DestroyImmediate(other.player);
        Human& human = other.hero.AddComponent<Human>();
        human.RagdollWakeUper = hero.player.RagdollWakeUper;
        human.Health->Setup(100.0f, 100.0f);
        body = &human;
    }
    const float before = body->Health->Current;
    Hit(*body, GetParam().layer, GetParam().relativeVelocity, GetParam().normal);
    EXPECT_NEAR(before - body->Health->Current, GetParam().damage, 1e-3f);
    // In the hero's rows damage and knock-down go together: 0 expects him standing, more expects a
    // current ragdoll.
    if (GetParam().player)
    {
        EXPECT_EQ(hero.player.GetCurrentRagdoll() != nullptr, GetParam().damage > 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, HumanContact, testing::ValuesIn(ContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The immunity is a count and not a flag. Two holds less one release leave one, so a hit at 15 m/s
// does nothing. Once the count is back at none the same hit knocks him down, which shows that the
// hold had stopped the first.
TEST_F(HumanTest, ACountedImmunityHoldsUntilItsLastHolderLetsGo)
{
    Player& player = hero.player;
    player.SetRDCollInvul(true);
    player.SetRDCollInvul(true);
    player.SetRDCollInvul(false);
    Hit(player, "Default", {0, 0, -15}, {0, 0, -1});
    EXPECT_EQ(player.GetCurrentRagdoll(), nullptr) << "one holder still holds it";
    EXPECT_TRUE(player.RDCollInvul());
    player.SetRDCollInvul(false);
    player.SetRDCollInvul(false); // one release too many stays at none
    EXPECT_FALSE(player.RDCollInvul());
    // Had the extra release been counted, the count would stand at -1 and this hold would only
    // bring it to 0, leaving him without immunity.
    player.SetRDCollInvul(true);
    EXPECT_TRUE(player.RDCollInvul()) << "the extra release did not go below zero";
    player.SetRDCollInvul(false);
    Hit(player, "Default", {0, 0, -15}, {0, 0, -1});
    EXPECT_NE(player.GetCurrentRagdoll(), nullptr);
}

struct FlingCase
{
    const char* name;
    float secondsBeforeMoving;
    float speed; // m/s across the ground
    bool knockedDown;
};

// The speed check starts 2 s after the body is enabled and knocks down above 22 m/s.
const FlingCase FlingCases[] = {
    {"FastWithinTheGrace", 0.0f, 30.0f, false},
    {"FastAfterTheGrace", 2.5f, 30.0f, true},
    {"BelowTheLimit", 2.5f, 20.0f, false},
};

class HumanFling : public HumanTest, public testing::WithParamInterface<FlingCase>
{
};

TEST_P(HumanFling, AFlungBodyBecomesARagdollAfterTheGrace)
{
    // With the input feeder off and the body kinematic, neither walking nor gravity adds to the
    // speed; the motion is what the loop writes to the transform.
    hero.feeder.SetEnabled(false);
    hero.body.SetKinematic(true);
    // The hero's own body checks its speed only while getting in or out of a vehicle.
    hero.driver.ExitAnimStart();
    hero.player.SetEnabled(true);
    // Switching the object off and on enables the body anew, so the grace counts from here and not
    // from the fixture's set-up steps.
    hero.hero.SetActive(false);
    hero.hero.SetActive(true);
    // 2.5 s become 125 steps, which outlast the 2 s grace; 0 s runs no step and the motion starts
    // at once.
    runner.Step(static_cast<int>(GetParam().secondsBeforeMoving / Step), Step);
    Transform& transform = hero.hero.GetTransform();
    for (int step = 0; step < 110 && hero.player.GetCurrentRagdoll() == nullptr; ++step)
    {
        // At 30 m/s this is 30 × 0.02 = 0.6 m per step.
        transform.SetPosition(transform.GetPosition() + Vector3::Right * (GetParam().speed * Step));
        runner.Step(1, Step);
    }
    EXPECT_EQ(hero.player.GetCurrentRagdoll() != nullptr, GetParam().knockedDown);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HumanFling, testing::ValuesIn(FlingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The launch speed is the last damage over five, along the last hit's direction: 20 / 5 = 4 m/s.
// In the second round 80 is first cut to 35, giving 35 / 5 = 7 m/s, and the cut value stays in
// LastDamage.
TEST_F(HumanTest, TheRagdollFliesOffAtTheHitOverFiveCappedAt35)
{
    Player& player = hero.player;
    player.LastHitVector = Vector3::Right;
    player.LastDamage = 20.0f;
    player.ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // The speed is read before any step runs, so gravity and the joints have not changed it yet.
    Rigidbody* hips = ragdoll->GetTransform().Find("metarig/hips")->GetGameObject().GetComponent<Rigidbody>();
    ASSERT_NE(hips, nullptr);
    EXPECT_NEAR(hips->GetVelocity().x, 4.0f, 1e-4f);
    EXPECT_FALSE(hero.hero.IsActiveSelf()) << "the ragdoll stands in for him";
    EXPECT_EQ(ragdoll->GetLayer(), 12);

    // Without this the second call would keep the current ragdoll and the new damage would not
    // show. The hero is switched on again so that the second round starts like the first.
    player.ClearCurrentRagdoll();
    hero.hero.SetActive(true);
    player.LastDamage = 80.0f;
    player.ReplaceOnRagdoll(true, false);
    hips = player.GetCurrentRagdoll()
               ->GetTransform()
               .Find("metarig/hips")
               ->GetGameObject()
               .GetComponent<Rigidbody>();
    EXPECT_NEAR(hips->GetVelocity().x, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player.LastDamage, 35.0f);
}

// A current ragdoll is kept; failing that, a body matched to the damage type comes from the pool,
// and after that the manager's own copy. The test lets each source answer in turn and at last
// takes them all away.
TEST_F(HumanTest, RagdollsComeFromTheCurrentThenTheDeathsPoolThenThePlayersOwn)
{
    Player& player = hero.player;
    GameObject* own = manager->PlayerRagdoll();
    ASSERT_NE(own, nullptr) << "the manager made the player's copy";

    player.ReplaceOnRagdoll(true, false);
    EXPECT_EQ(player.GetCurrentRagdoll(), own);
    player.ReplaceOnRagdoll(true, false);
    EXPECT_EQ(player.GetCurrentRagdoll(), own) << "a second knock-down keeps the current one";
    player.ClearCurrentRagdoll();
    EXPECT_FALSE(own->IsActiveSelf()) << "kept hidden for the next one";

    // A death by explosion leaves its own body, from the pool.
    GameObject& burnt = Templates::Find("PlayerRagdoll")->GetRoot();
    PlayerDieManager& deaths = runner.GetScene().CreateGameObject("Deaths").AddComponent<PlayerDieManager>();
    // LastDamageType picks the entry: Explosion selects this prefab, while Instant, used further
    // down, has no entry here and passes the pool by.
    deaths.RagdolChangers.push_back({DamageType::Explosion, &burnt});
    hero.hero.SetActive(true);
    player.LastDamageType = DamageType::Explosion;
    player.ReplaceOnRagdoll(false, false);
    GameObject* pooled = player.GetCurrentRagdoll();
    ASSERT_NE(pooled, nullptr);
    EXPECT_NE(pooled, own);
    EXPECT_EQ(hero.pools.PrefabOf(pooled), &burnt);
    player.ClearCurrentRagdoll();
    EXPECT_EQ(player.specificRagdoll.Get(), nullptr);

    // Without any ragdoll, neither the manager's copy nor a template to copy anew: said, and the
    // body stays.
    hero.hero.SetActive(true);
    // The ready copy and the template it could be made from both go, and Instant finds no pooled
    // body. The hero must then stay active, since hiding him with nothing to stand in would make
    // him vanish.
    Object::DestroyImmediate(*own);
    player.Ragdoll = nullptr;
    player.LastDamageType = DamageType::Instant;
    player.ReplaceOnRagdoll(true, false);
    EXPECT_TRUE(hero.hero.IsActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no ragdoll"));
}

// Health is set to 60 of 100 so that a refill to the full would show. He must be active again
// within 400 steps, or 8 s, and by then have let go of the ragdoll.
TEST_F(HumanTest, AKnockedDownHeroStandsUpWithTheHealthHeHad)
{
    Player& player = hero.player;
    player.Health->Setup(60.0f, 100.0f);
    player.ReplaceOnRagdoll(true, false);
    ASSERT_NE(player.GetCurrentRagdoll(), nullptr);
    bool stood = false;
    for (int step = 0; step < 400 && !stood; ++step)
    {
        runner.Step(1, Step);
        stood = hero.hero.IsActiveSelf();
    }
    EXPECT_TRUE(stood);
    EXPECT_EQ(player.GetCurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(player.Health->Current, 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// The water surface lies at y = 1. After 150 steps, or 3 s, the hips must be above 0.4 m, clearly
// off the ground but with room to hang a little below the surface.
TEST_F(HumanTest, ADrowningRagdollFloatsAtTheSurface)
{
    GameObject& water = MakeSolid(runner, "Water", Vector3(0, 1.0f, 0), Vector3(10, 1, 10), "Water");
    BoxCollider& volume = *water.GetComponent<BoxCollider>();
    // A trigger lets the body sink in; a solid box would hold it up or push it out.
    volume.SetTrigger(true);
    volume.SetCenter(Vector3(0, -0.5f, 0)); // the volume's origin on its surface
    runner.Step(5, Step);
    Player& player = hero.player;
    player.ReplaceOnRagdoll(false, true);
    GameObject* ragdoll = player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    Transform& hips = *ragdoll->GetTransform().Find("metarig/hips");
    const RagdollDrowning* floats = hips.GetGameObject().GetComponent<RagdollDrowning>();
    ASSERT_NE(floats, nullptr);
    EXPECT_TRUE(floats->IsInit());
    runner.Step(150, Step);
    EXPECT_GT(hips.GetPosition().y, 0.4f) << "a body lying on the ground has its hips at about 0.15 m";
}

TEST_F(HumanTest, FootstepsPlayInTurnAndWrapAround)
{
    AudioSource& source = *hero.hero.GetComponent<AudioSource>();
    std::vector<std::string> played;
    // The hook asks for a footstep before each move and notes the source's clip only when its name
    // changes, since the same clip stays set over many steps. One clip played twice in a row would
    // therefore count once.
    hero.feeder.beforeMove = [&](AnimationController::Input&) {
        hero.player.Footsteps();
        const auto& clip = source.GetClip();
        if (clip && (played.empty() || played.back() != clip->GetName()))
            played.push_back(clip->GetName());
    };
    hero.Walk(Vector3::Forward, true);
    for (int step = 0; step < 500 && played.size() < 4; ++step)
        runner.Step(1, Step);
    // Ends the test when too few clips were heard, as the indexing below would read past the end.
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], "Footstep1");
    EXPECT_EQ(played[1], "Footstep2");
    EXPECT_EQ(played[2], "Footstep3");
    EXPECT_EQ(played[3], "Footstep1");
}

struct AttackCase
{
    const char* name;
    enum Held
    {
        Nothing,
        Pistol,
        Fists,
    } held;
    RangedAttackState rangedState;
    MeleeAttackState nextMelee;
    bool cooling;
    bool attack;
    AttackState expected;
};

// Without an attack request the record still names the pistol, but both attack states stay None.
// Of the two flags that end a record, a shot or a punch sets both, a reload or a cool-down just
// the first, and the remaining rows neither.
const AttackCase AttackCases[] = {
    {"NoWeaponNoAttack",
     AttackCase::Nothing,
     RangedAttackState::Idle,
     MeleeAttackState::None,
     false,
     true,
     {MeleeAttackState::None, RangedAttackState::None, RangedWeaponType::None, MeleeWeaponType::Hand, false,
      false}},
    {"PistolHeldOnly",
     AttackCase::Pistol,
     RangedAttackState::Shoot,
     MeleeAttackState::None,
     false,
     false,
     {MeleeAttackState::None, RangedAttackState::None, RangedWeaponType::Revolver, MeleeWeaponType::Hand,
      false, false}},
    {"PistolShoots",
     AttackCase::Pistol,
     RangedAttackState::Shoot,
     MeleeAttackState::None,
     false,
     true,
     {MeleeAttackState::None, RangedAttackState::Shoot, RangedWeaponType::Revolver, MeleeWeaponType::Hand,
      true, true}},
    {"PistolReloads",
     AttackCase::Pistol,
     RangedAttackState::Recharge,
     MeleeAttackState::None,
     false,
     true,
     {MeleeAttackState::None, RangedAttackState::Recharge, RangedWeaponType::Revolver, MeleeWeaponType::Hand,
      true, false}},
    {"FistsPunch",
     AttackCase::Fists,
     RangedAttackState::Idle,
     MeleeAttackState::PunchRight2,
     false,
     true,
     {MeleeAttackState::PunchRight2, RangedAttackState::None, RangedWeaponType::None, MeleeWeaponType::Knife,
      true, true}},
    {"FistsCoolingDown",
     AttackCase::Fists,
     RangedAttackState::Idle,
     MeleeAttackState::PunchRight2,
     true,
     true,
     {MeleeAttackState::Idle, RangedAttackState::None, RangedWeaponType::None, MeleeWeaponType::Knife, true,
      false}},
    {"FistsWithNoNextMove",
     AttackCase::Fists,
     RangedAttackState::Idle,
     MeleeAttackState::None,
     false,
     true,
     {MeleeAttackState::None, RangedAttackState::None, RangedWeaponType::None, MeleeWeaponType::Knife, false,
      false}},
};

class HumanAttack : public HumanTest, public testing::WithParamInterface<AttackCase>
{
};

TEST_P(HumanAttack, TheRecordFollowsTheWeaponInHand)
{
    const AttackCase& row = GetParam();
    WeaponController& weapons = *hero.hero.GetComponent<WeaponController>();
    GameObject& gun = runner.GetScene().CreateGameObject("Weapon");
    weapons.CurrentWeapon = nullptr; // the player manager's set-up put the fists in his hand
    if (row.held == AttackCase::Pistol)
    {
        RangedWeapon& pistol = gun.AddComponent<RangedWeapon>();
        pistol.RangedWeaponType = RangedWeaponType::Revolver;
        // The state the row asks for, from the gun's own rule: rounds in the cartridge shoot, a
        // reload under way reloads.
        pistol.SetAmmoInCartridgeCount(row.rangedState == RangedAttackState::Shoot ? 5 : 0);
        pistol.IsRecharging = row.rangedState == RangedAttackState::Recharge;
        weapons.CurrentWeapon = &pistol;
    }
    else if (row.held == AttackCase::Fists)
    {
        MeleeWeapon& fists = gun.AddComponent<MeleeWeapon>();
        // Knife and not Hand, because Hand is also what the record shows without a melee weapon;
        // this way the type provably comes from the weapon.
        fists.MeleeType = MeleeWeaponType::Knife;
        // A 10 s delay counted from now cannot run out, as no step runs before the check.
        if (row.cooling)
        {
            fists.AttackDelay = 10.0f;
            fists.lastAttackTime = Time::CurrentTime();
        }
        // With a single entry the next move is certain, so the row can name it.
        if (row.nextMelee != MeleeAttackState::None)
            fists.MeleeAnimations.push_back({row.nextMelee, {}, 0.5f});
        weapons.CurrentWeapon = &fists;
    }
    const AttackState& state = hero.player.UpdateAttackState(row.attack);
    EXPECT_EQ(state.MeleeAttackState, row.expected.MeleeAttackState);
    EXPECT_EQ(state.RangedAttackState, row.expected.RangedAttackState);
    EXPECT_EQ(state.RangedWeaponType, row.expected.RangedWeaponType);
    EXPECT_EQ(state.MeleeWeaponType, row.expected.MeleeWeaponType);
    EXPECT_EQ(state.Aim, row.expected.Aim);
    EXPECT_EQ(state.CanAttack, row.expected.CanAttack);
}

INSTANTIATE_TEST_SUITE_P(Weapons, HumanAttack, testing::ValuesIn(AttackCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
